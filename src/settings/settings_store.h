#pragma once
// Where the player's settings sit in the game's store: each under "settings."
// and its name ("settings.music_volume"), the dot keeping them apart from
// every progress key, so that starting a new game can keep them. The one
// place these keys are formed; SharedPrefs forms the progress keys.
#include <cstdint>
#include <string>

namespace gh {

class SettingsStore {
 public:
  static int32_t Get(const std::string& name, int32_t defaultValue);
  static void Set(const std::string& name, int32_t value);
  static std::string Key(const std::string& name);
  static bool IsKey(const std::string& key);

  // Whether the controls help has been shown: kept with the settings, but
  // progress of a game rather than a choice of the player's, so a new game
  // forgets it.
  static constexpr const char* kHelpSeen = "help_seen";
};

}  // namespace gh
