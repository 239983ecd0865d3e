"""The audio manager with the game's named music and sounds."""
from names import MUSIC, SOUND
from scene import comp


def sound(name, clip, volume=0.7, loop=False, random_volume=0.1, random_pitch=0.1):
    return {"name": name, "clip": clip, "volume": volume, "loop": loop, "randomVolume": random_volume,
            "randomPitch": random_pitch}


def add_audio_manager(scene):
    return scene.add("AudioManager", components=[comp("AudioManager", musics=[
        sound(MUSIC.garage, "music/music-01.wav", volume=0.55, loop=True, random_volume=0, random_pitch=0),
        sound(MUSIC.race, "music/music-02.wav", volume=0.5, loop=True, random_volume=0, random_pitch=0),
    ], sounds=[
        sound(SOUND.engine, "sounds/engine.wav", volume=0.45, loop=True),
        sound(SOUND.boost, "sounds/boost.wav", volume=0.55, loop=True),
        sound(SOUND.death, "sounds/death.wav", volume=0.8),
        sound(SOUND.explosion, "sounds/explosion.wav", volume=0.9),
    ])])
