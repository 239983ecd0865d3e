/*
 * Runs the sound generator from its arguments: it lists the recipes, or picks some and then
 * renders, writes and reports them one by one. The first exception ends the run, and sounds
 * already written stay on disk.
 */
#include "synth/cli.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <vector>

#include "synth/analysis.h"
#include "synth/recipes.h"
#include "synth/wav_file.h"

namespace gh::synth {

namespace {

constexpr int kBadUsage = 2;
// Also returned when rendering or measuring throws, since one try block covers all the work on a
// sound.
constexpr int kWriteFailed = 1;

void print_usage(std::ostream& error) {
  error << "usage: gh_synth <assets-folder> [sound ...]\n"
           "       gh_synth --list\n"
           "Writes Gravehill's synthesised sounds and music as 16-bit mono WAV files.\n";
}

void print_list(std::ostream& out) {
  for (const Recipe& recipe : all_recipes()) out << recipe.name << "  " << recipe.path << "\n";
}

// The name is copied to a std::string so that %s gets a terminated string. snprintf cuts a line
// that would overflow the buffer.
std::string format_stats(const Recipe& recipe, const SoundStats& stats, std::uintmax_t bytes) {
  char line[200];
  std::snprintf(line, sizeof line, "%-10s %6.2f s  peak %6.2f dBFS  rms %6.2f dBFS  dc %+.5f  %8ju bytes",
                std::string(recipe.name).c_str(), static_cast<double>(stats.seconds),
                static_cast<double>(stats.peak_dbfs), static_cast<double>(stats.rms_dbfs),
                static_cast<double>(stats.dc_offset), bytes);
  std::string text = line;
  if (recipe.loops) {
    std::snprintf(line, sizeof line, "  (seam step %.2fx typical)", static_cast<double>(stats.seam_ratio));
    text += line;
  }
  return text;
}

}  // namespace

int run_cli(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& error) {
  if (arguments.size() == 1 && arguments[0] == "--list") {
    print_list(out);
    return 0;
  }
  // A leading dash is refused so a mistyped option is not taken for a folder; a folder named that
  // way can be given as ./-name.
  if (arguments.empty() || arguments[0].empty() || arguments[0].starts_with("-")) {
    print_usage(error);
    return kBadUsage;
  }
  // Check every name before writing anything, so a typo leaves the assets untouched.
  std::vector<const Recipe*> chosen;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const Recipe* recipe = find_recipe(arguments[i]);
    if (recipe == nullptr) {
      error << "gh_synth: unknown sound '" << arguments[i] << "'; known sounds are:\n";
      print_list(error);
      return kBadUsage;
    }
    // Duplicates are kept, so a sound named twice is rendered and written twice.
    chosen.push_back(recipe);
  }
  if (chosen.empty()) {
    // These pointers are used after the loop, so all_recipes() must refer to storage that outlives
    // it.
    for (const Recipe& recipe : all_recipes()) chosen.push_back(&recipe);
  }
  const std::filesystem::path root = arguments[0];
  for (const Recipe* recipe : chosen) {
    const std::filesystem::path path = root / recipe->path;
    try {
      const Samples sound = render_recipe(*recipe);
      write_wav_file(path, sound, kSampleRate);
      // The statistics come from the samples in memory, while the byte count is read from the file
      // and so must follow the write.
      out << format_stats(*recipe, analyse(sound), std::filesystem::file_size(path)) << "  -> " << path.string()
          << "\n";
    } catch (const std::exception& failure) {
      error << "gh_synth: " << recipe->name << ": " << failure.what() << "\n";
      return kWriteFailed;
    }
  }
  return 0;
}

}  // namespace gh::synth
