/*
 * Stores each setting as an integer in the game's store under a prefixed key, and recognises such
 * keys by that prefix.
 */
#include "settings/settings_store.h"

#include "platform/store/key_value_store.h"

namespace gh {

namespace {
constexpr const char* kPrefix = "settings.";
}  // namespace

std::string SettingsStore::Key(const std::string& name) { return kPrefix + name; }
// Searching backwards from position 0 can match only at the very start.
bool SettingsStore::IsKey(const std::string& key) { return key.rfind(kPrefix, 0) == 0; }
int32_t SettingsStore::Get(const std::string& name, int32_t defaultValue) {
  return GameStore().GetInt(Key(name), defaultValue);
}
void SettingsStore::Set(const std::string& name, int32_t value) { GameStore().SetInt(Key(name), value); }

}  // namespace gh
