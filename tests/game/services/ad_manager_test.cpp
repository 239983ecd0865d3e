// The three advert slots: filled only when empty, with their own unit
// identifiers, loaded with the default request, and held across scenes
// until the code that shows an advert empties its slot.
#include <cstdlib>
#include <regex>

#include "platform/ui/button.h"
#include "services_fixture.h"

namespace gh::test {
namespace {

using AdSlots = Services;

TEST_F(AdSlots, ASlotGoesFromEmptyToRequestedLoadedShownAndEmptyAgain) {
  EXPECT_EQ(AdManager::interstitialFinishRace, nullptr);
  AdManager::RequestInterstitialFinishRace();
  // A reference to the static slot, not a copy of the pointer. A copy would keep the advert alive
  // and would not turn null when the closed handler empties the slot.
  auto& slot = AdManager::interstitialFinishRace;
  ASSERT_NE(slot, nullptr);
  EXPECT_FALSE(slot->IsLoaded());  // requested
  Run(0.6);
  EXPECT_TRUE(slot->IsLoaded());
  world.SetTimeScale(0);  // the race pauses before it leaves for the garage
  // Emptying the slot is left to whoever shows the advert. Without this handler the slot would
  // stay full, and later requests would keep the used advert.
  slot->OnAdClosed.Add([&slot](Advert&) { slot.reset(); });
  slot->Show();
  EXPECT_TRUE(slot->IsShowing());
  // The time scale is 0 here, yet the close button must be there after 3.1 seconds, so its delay
  // cannot be counted in game time.
  Run(3.1);
  SceneObject* close = world.FindWithTag(kAdvertCloseTag);
  ASSERT_NE(close, nullptr);
  close->Get<Button>()->Click();
  Frame();
  EXPECT_EQ(slot, nullptr);  // emptied by its closed handler
}

// A request acts on an empty slot alone: while the advert is loading and after it has loaded,
// asking again must leave the same object in place.
TEST_F(AdSlots, ASecondRequestKeepsTheAdvertAndAnEmptiedSlotGetsANewOne) {
  const struct {
    const char* name;
    void (*request)();
    // The slots hold different advert types, so each function converts its pointer to the common
    // base, which lets one loop handle all three.
    std::shared_ptr<Advert> (*slot)();
  } cases[] = {
      {"start race", AdManager::RequestInterstitialStartRace,
       [] { return std::shared_ptr<Advert>(AdManager::interstitialStartRace); }},
      {"finish race", AdManager::RequestInterstitialFinishRace,
       [] { return std::shared_ptr<Advert>(AdManager::interstitialFinishRace); }},
      {"rewarded", AdManager::RequestRewarded, [] { return std::shared_ptr<Advert>(AdManager::rewarded); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.request();
    std::shared_ptr<Advert> first = c.slot();
    ASSERT_NE(first, nullptr);
    c.request();
    EXPECT_EQ(c.slot(), first);
    Run(0.6);
    c.request();  // loaded: still the same object
    EXPECT_EQ(c.slot(), first);
  }
  // A weak pointer watches the advert without owning it. The strong copies in the loop ended with
  // their passes, so its expiry shows that the slot was the last owner.
  std::weak_ptr<InterstitialAd> old = AdManager::interstitialStartRace;
  AdManager::interstitialStartRace.reset();
  EXPECT_TRUE(old.expired());
  // Here just the start slot is empty, so that is the one to be filled again.
  AdManager::LoadInterstitialAds();
  ASSERT_NE(AdManager::interstitialStartRace, nullptr);
  EXPECT_FALSE(AdManager::interstitialStartRace->IsLoaded());  // a new advert, loading
}

TEST_F(AdSlots, AnAdvertThatNeverLoadsStaysInItsSlot) {
  // Switched off before the request, so that this advert has no chance to load.
  SetAdMode(AdMode::Off);
  AdManager::RequestRewarded();
  std::shared_ptr<RewardedAd> stuck = AdManager::rewarded;
  Run(5);
  AdManager::RequestRewarded();
  // A slot counts as full even if its advert never loaded, so asking again is no retry. A new
  // attempt needs the slot to be emptied first.
  EXPECT_EQ(AdManager::rewarded, stuck);
  EXPECT_FALSE(stuck->IsLoaded());
}

TEST_F(AdSlots, EachSlotHasItsOwnUnitIdentifierFromItsSetting) {
  // The whole identifier has to match: the fixed prefix, then lower-case letters and hyphens.
  const std::regex unitForm("gravehill-house/[a-z-]+");
  AdManager::LoadInterstitialAds();
  AdManager::RequestRewarded();
  const std::string ids[] = {AdManager::interstitialStartRace->unitId(),
                             AdManager::interstitialFinishRace->unitId(), AdManager::rewarded->unitId()};
  for (const std::string& id : ids) EXPECT_TRUE(std::regex_match(id, unitForm)) << id;
  // Three identifiers make three pairs, and all are compared, since two slots sharing a unit would
  // otherwise go unnoticed.
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[1], ids[2]);
  EXPECT_NE(ids[0], ids[2]);
  EXPECT_EQ(ids[0], AdManager::StartRaceUnitId());

  ::setenv("GRAVEHILL_AD_UNIT_REWARDED", "gravehill-house/winter-rewarded", 1);
  // The setting is read from the environment when asked for, so a change made after the adverts
  // were requested still shows in the answer.
  EXPECT_EQ(AdManager::RewardedUnitId(), "gravehill-house/winter-rewarded");
  ::setenv("GRAVEHILL_AD_UNIT_REWARDED", "", 1);  // empty: the shipped one
  EXPECT_EQ(AdManager::RewardedUnitId(), ids[2]);
  ::unsetenv("GRAVEHILL_AD_UNIT_REWARDED");
}

}  // namespace
}  // namespace gh::test
