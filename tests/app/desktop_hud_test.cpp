// The window's overlay: the line saying progress is not being saved follows
// the store's problem and the language the player picks.
#include "app/desktop_hud.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "platform/text/language.h"

namespace gh::test {
namespace {

TEST(DesktopHud, TheLineAboutSavingFollowsTheStoreAndTheLanguage) {
  SetDeviceLanguage(Language::English);
  World world;
  DesktopHud hud;
  auto saving = KeyValueStore::OpenInMemory();
  KeyValueStore* store = saving.get();
  InstallGameStore(std::move(saving));
  hud.Update(world, 1.0 / 60, 0);
  EXPECT_EQ(hud.saveProblemText(), "");

  store->SetNotSavedReason("another copy holds the folder");
  hud.Update(world, 1.0 / 60, 0);
  EXPECT_EQ(hud.saveProblemText(), "Progress is not being saved:\nanother copy holds the folder");

  // Picked in the settings while the line shows.
  SetDeviceLanguage(Language::German);
  hud.Update(world, 1.0 / 60, 0);
  EXPECT_EQ(hud.saveProblemText(), "Der Fortschritt wird nicht gespeichert:\nanother copy holds the folder");

  // Another store, at the same count of changes, says its own.
  auto other = KeyValueStore::OpenInMemory();
  other->SetNotSavedReason("");
  ASSERT_EQ(other->problemChanges(), store->problemChanges());
  InstallGameStore(std::move(other));
  hud.Update(world, 1.0 / 60, 0);
  EXPECT_EQ(hud.saveProblemText(), "");
  InstallGameStore(nullptr);
  SetDeviceLanguage(Language::English);
}

}  // namespace
}  // namespace gh::test
