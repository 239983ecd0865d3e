/*
 * Ties each asset's name and output path to the function that synthesises it, and turns the raw
 * result into a finished sound. A caller takes a recipe from the table, by name or by walking the
 * whole list, and hands it to render_recipe. That calls the recipe's function, then masters the
 * samples in one of two ways, depending on whether the sound loops.
 */
#include "synth/recipes.h"

#include <array>

#include "synth/effects.h"
#include "synth/filter.h"
#include "synth/mixing.h"
#include "synth/sounds.h"

namespace gh::synth {

namespace {

// Effects peak near -1 dBFS; music sits at -3 dBFS so it leaves room under them.
constexpr float kEffectPeak = -1.0f;
constexpr float kMusicPeak = -3.0f;

// Recipe::render is a plain pointer to a function without arguments, so the level is fixed at
// compile time: level_song<3> calls level_music(3).
template <int Level>
Samples level_song() {
  return level_music(Level);
}

constexpr std::array kRecipes = {
    Recipe{"engine", "sounds/engine.wav", true, kEffectPeak, engine_loop},
    Recipe{"boost", "sounds/boost.wav", true, kEffectPeak, boost_loop},
    Recipe{"death", "sounds/death.wav", false, kEffectPeak, zombie_death},
    Recipe{"explosion", "sounds/explosion.wav", false, kEffectPeak, explosion},
    Recipe{"click", "sounds/click.wav", false, kEffectPeak, button_click},
    Recipe{"music-01", "music/music-01.wav", true, kMusicPeak, garage_music},
    Recipe{"music-02", "music/music-02.wav", true, kMusicPeak, race_music},
    Recipe{"level-01", "music/level-01.wav", true, kMusicPeak, level_song<1>},
    Recipe{"level-02", "music/level-02.wav", true, kMusicPeak, level_song<2>},
    Recipe{"level-03", "music/level-03.wav", true, kMusicPeak, level_song<3>},
    Recipe{"level-04", "music/level-04.wav", true, kMusicPeak, level_song<4>},
    Recipe{"level-05", "music/level-05.wav", true, kMusicPeak, level_song<5>},
    Recipe{"level-06", "music/level-06.wav", true, kMusicPeak, level_song<6>},
    Recipe{"level-07", "music/level-07.wav", true, kMusicPeak, level_song<7>},
    Recipe{"level-08", "music/level-08.wav", true, kMusicPeak, level_song<8>},
    Recipe{"level-09", "music/level-09.wav", true, kMusicPeak, level_song<9>},
    Recipe{"level-10", "music/level-10.wav", true, kMusicPeak, level_song<10>},
};

// One-shots start and end in silence; a few samples of fade guard against a step.
constexpr int kEdgeFade = 32;

}  // namespace

std::span<const Recipe> all_recipes() { return kRecipes; }

// Needs an exact match, case included. The result points into the static table, so it must not be
// freed; an unknown name gives nullptr.
const Recipe* find_recipe(std::string_view name) {
  for (const Recipe& recipe : kRecipes) {
    if (recipe.name == name) return &recipe;
  }
  return nullptr;
}

Samples render_recipe(const Recipe& recipe) {
  Samples sound = recipe.render();
  if (recipe.loops) {
    remove_mean(sound);  // a constant shift keeps the seam intact
  } else {
    // Filtering or fading would disturb a loop's seam, so only one-shots get them.
    OnePole dc_block(15.0f);
    process_once(sound, [&](float value) { return dc_block.highpass(value); });
    fade_in(sound, kEdgeFade);
    fade_out(sound, kEdgeFade);
  }
  // Comes last because the steps above can change the peak.
  normalise_peak(sound, recipe.peak_dbfs);
  return sound;
}

}  // namespace gh::synth
