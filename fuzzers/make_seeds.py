#!/usr/bin/env python3
"""Seeds for the fuzz targets: the real scenes and sounds, small scenes and
scripts written here, progress stores laid out as the game lays them out, and
shared runs (files and links) as the share button writes them.

usage: make_seeds.py ASSETS OUT     (ASSETS: a build's assets folder, e.g. build/fuzz/assets)
"""
import json
import pathlib
import shutil
import sqlite3
import struct
import sys
import zlib

STORE_TABLE = ("CREATE TABLE IF NOT EXISTS ints (key TEXT PRIMARY KEY NOT NULL, "
               "value INTEGER NOT NULL) WITHOUT ROWID")


def obj(id_, name, components, **extra):
    o = {"id": id_, "name": name, "components": components}
    o.update(extra)
    return o


# Small scenes that reach each kind of component quickly; the mutator grows
# them into hostile ones.
SMALL_SCENES = {
    "bodies": [
        obj(1, "Ground", [{"type": "ChainCollider", "points": [[50, 0], [0, 0], [-50, 0]]}]),
        obj(2, "Box", [{"type": "RigidBody", "mass": 10, "linearDamping": 0.1, "angularDamping": 0.2},
                       {"type": "BoxCollider", "size": [1, 1], "friction": 0.5, "density": 1}],
            transform={"position": [0, 3], "rotation": 15, "scale": [1, 1, 1]}),
        obj(3, "Ball", [{"type": "RigidBody", "mass": 2},
                        {"type": "CircleCollider", "radius": 0.5, "bounciness": 0.3}],
            transform={"position": [2, 5]}),
        obj(4, "Shard", [{"type": "RigidBody"},
                         {"type": "PolygonCollider", "points": [[0, 0], [1, 0], [0.5, 1]]}],
            transform={"position": [-2, 4]}),
    ],
    "cart": [
        obj(1, "Ground", [{"type": "ChainCollider", "points": [[100, 0], [-100, 0]]}]),
        obj(2, "Chassis", [{"type": "RigidBody", "mass": 20},
                           {"type": "BoxCollider", "size": [2.4, 0.4]},
                           {"type": "WheelJoint", "connectedBody": {"ref": 3}, "anchor": [-1, -0.6],
                            "useMotor": True, "motorSpeed": -720, "maxMotorTorque": 500,
                            "frequency": 4, "dampingRatio": 0.7}],
            transform={"position": [0, 1.2]}),
        obj(3, "Wheel", [{"type": "RigidBody", "mass": 2}, {"type": "CircleCollider", "radius": 0.5}],
            transform={"position": [-1, 0.5]}),
    ],
    "picture": [
        obj(1, "Camera", [{"type": "Camera", "orthographicSize": 5, "backgroundColor": "#223344"}],
            tag="MainCamera", transform={"position": [0, 0, -10]}),
        obj(2, "Hill", [{"type": "TerrainRenderer", "points": [[-20, 0], [0, 2], [20, 0]], "bottom": -10,
                         "fillSprite": "sprites/ground_tile.svg", "fillTileSize": [4, 4], "outlineWidth": 0.2}]),
        obj(3, "Smoke", [{"type": "ParticleSystem", "emissionRate": 40, "maxParticles": 100,
                          "startSize": 0.5, "growth": 2, "startLifetime": 1}]),
        obj(4, "Sign", [{"type": "SpriteRenderer", "sprite": "sprites/cars/pickup.svg", "size": [2, 1]}]),
        obj(5, "Wind", [{"type": "WindZone", "mainStrength": 3, "direction": [1, 0]}]),
    ],
    "canvas": [
        obj(1, "Canvas", [{"type": "Canvas"}]),
        obj(2, "Button", [{"type": "ImageControl", "size": [100, 60]},
                          {"type": "Button", "onClick": [{"target": {"ref": 3}, "component": "TextLabel",
                                                         "method": "SetText", "argument": "hi"}]}],
            parent=1),
        obj(3, "Label", [{"type": "TextLabel", "text": "$ 100", "fontSize": 32, "outline": 2}], parent=1),
        obj(4, "Bar", [{"type": "Slider", "value": 0.5}], parent=1),
    ],
}

SCRIPTS = {
    "gas": [{"at": 0.5, "down": "GasButton"}, {"at": 3, "up": "GasButton"}],
    "click": [{"frame": 10, "click": "Canvas/PauseButton"}, {"frame": 20, "click": "PauseButton"}],
    "pause": [{"at": 1, "pause": True}, {"at": 2, "resume": True}],
    "mixed": [{"frame": 0, "down": "GasButton"}, {"at": 0.1, "click": "Canvas/GasButton"},
              {"frame": 5, "up": "GasButton"}, {"at": 9.5, "pause": True}],
}


def wav(channels, rate, bits, samples):
    frame = channels * bits // 8
    data = bytes(samples)
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * frame, frame, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def varint(v):
    zigzag = (v << 1) ^ (v >> 31) if v < 0 else v << 1
    zigzag &= 0xFFFFFFFF
    out = b""
    while zigzag >= 0x80:
        out += bytes([(zigzag & 0x7F) | 0x80])
        zigzag >>= 7
    return out + bytes([zigzag])


def shared_run(road, poses, per_second=20, wheel_set=1, distance=300):
    """A shared run's bytes: `road` a map's name, or (level, seed) for an
    endless road; `poses` (x, y, rotation) in centimetres and tenths of a degree."""
    out = b"GHRN" + struct.pack("<H", 1)
    if isinstance(road, str):
        out += bytes([1, len(road)]) + road.encode()
    else:
        out += bytes([2, road[0]]) + struct.pack("<I", road[1])
    out += struct.pack("<BBiI", per_second, wheel_set, distance, len(poses))
    x, y, turn = poses[0]
    out += struct.pack("<iih", x, y, turn)
    for nx, ny, nturn in poses[1:]:
        out += varint(nx - x) + varint(ny - y) + varint(nturn - turn)
        x, y, turn = nx, ny, nturn
    return out + struct.pack("<I", zlib.crc32(out))


def link(data):
    import base64
    return b"#run=" + base64.urlsafe_b64encode(data).rstrip(b"=")


def make_store(path, entries, wal=False):
    db = sqlite3.connect(path)
    if wal:
        db.execute("PRAGMA journal_mode=WAL")
    db.execute(STORE_TABLE)
    db.executemany("INSERT OR REPLACE INTO ints VALUES (?, ?)", entries)
    db.commit()
    db.close()


def main():
    assets, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    shutil.rmtree(out, ignore_errors=True)
    for kind in ("scene", "input_script", "store", "wav", "shared_run"):
        (out / kind).mkdir(parents=True)

    for scene in sorted((assets / "scenes").rglob("*.json")):
        shutil.copy(scene, out / "scene" / scene.name)
    for name, objects in SMALL_SCENES.items():
        (out / "scene" / f"small_{name}.json").write_text(json.dumps({"objects": objects}))

    for name, events in SCRIPTS.items():
        (out / "input_script" / f"{name}.json").write_text(json.dumps(events))

    entries = [("cash", 1250), ("map_index", 4), ("rewarded_ad_show_count", 1),
               ("Level_01_1", 2), ("Level_01_2", 3), ("Level_02_6", 7)]
    make_store(out / "store" / "progress.db", entries)
    make_store(out / "store" / "wal.db", entries[:2], wal=True)
    make_store(out / "store" / "empty_store.db", [])
    (out / "store" / "empty_file.db").write_bytes(b"")
    for extra in out.glob("store/*-wal"):
        extra.unlink()
    for extra in out.glob("store/*-shm"):
        extra.unlink()

    for sound in sorted((assets / "sounds").glob("*.wav")):
        data = sound.read_bytes()
        (out / "wav" / sound.name).write_bytes(data[:8192])
    (out / "wav" / "mono8.wav").write_bytes(wav(1, 8000, 8, [128, 200, 60, 128] * 8))
    (out / "wav" / "stereo16.wav").write_bytes(wav(2, 22050, 16, [0, 0, 255, 127, 0, 128, 1, 0] * 4))

    drive = [(800 + 70 * i, 200 + (i % 9) * 15, (i * 37) % 1800 - 900) for i in range(60)]
    runs = {"map": shared_run("Level_01_01", drive), "endless": shared_run((4, 123456789), drive[:20]),
            "one_pose": shared_run("Level_10_03", drive[:1]),
            "flips": shared_run("Level_02_01", [(i * 50, 0, (i * 900) % 3600 - 1800) for i in range(40)])}
    for name, data in runs.items():
        (out / "shared_run" / f"{name}.run").write_bytes(data)
        (out / "shared_run" / f"{name}.link").write_bytes(link(data))


if __name__ == "__main__":
    main()
