#pragma once

#include <span>
#include <string_view>

#include "synth/samples.h"

namespace gh::synth {

// One asset the tool writes.
struct Recipe {
  std::string_view name;
  std::string_view path;  // relative to the assets folder
  bool loops;             // played on repeat by the game: must be seamless
  float peak_dbfs;
  Samples (*render)();
};

std::span<const Recipe> all_recipes();
const Recipe* find_recipe(std::string_view name);

// Renders and masters a recipe: DC removed, edges clean, peak set to the recipe's level.
Samples render_recipe(const Recipe& recipe);

}  // namespace gh::synth
