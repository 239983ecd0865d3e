#pragma once
// The garage controller: cash and level, the current level's display car
// dressed with what was bought, each option's level marks and next price,
// the buy panel, the restart and the watch-advert button, and the finished
// state once every map is completed.
//
// Split by concern: garage_catalogue.cpp (the map list, price rows and the
// field list), garage_screen.cpp (start-up, frame, display routines),
// garage_buying.cpp (the buy panel and buying), garage_progression.cpp
// (finished state, restart, rewarded cash).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "garage/catalogue.h"
#include "garage/garage_texts.h"
#include "platform/ui/button.h"
#include "platform/ui/image_control.h"
#include "platform/ui/text_label.h"
#include "race/slider_manager.h"

namespace gh {

class Advert;
class CarController;
struct AdReward;

class GarageManager : public Behaviour {
 public:
  using Marks = std::array<Ref<ImageControl>, kMaxMarks>;

  // The maps in play order.
  static const std::array<std::string, kMapCount>& maps;

  // Set in the scene.
  Ref<SliderManager> sliderManager;  // loads the next scene behind the loading panel
  ObjectHandle congratulationsMenuPanel, restartMenuPanel;
  Ref<Button> watchAdButton;  // its child "Text (1)" carries its caption
  Ref<Button> boostButton, engineButton, wheelButton, gunButton, fuelButton, defenseButton;
  Ref<Button> playButton, restartButton;  // their child "Text" carries their caption
  Ref<Button> mapsButton;                 // the map list's, hidden with the others once every map is done
  Ref<Button> endlessButton;              // the endless roads', likewise
  Ref<Button> statisticsButton, achievementsButton;  // likewise: the congratulations carry their own
  Ref<TextLabel> levelText, cashText, descriptionText, buyButtonText, congratulationsLabelText,
      congratulationsText, restartButtonText, restartConfirmText, restartCancelText;
  Ref<ImageControl> loadingPanel;
  std::array<Ref<CarController>, kLevelCount> cars;  // one display car per level
  std::array<Ref<TextLabel>, kOptionCount> optionBuyPrices;
  Marks optionBoostBuyLevels, optionEngineBuyLevels, optionWheelBuyLevels, optionGunBuyLevels,
      optionFuelBuyLevels, optionDefenseBuyLevels;
  Ref<ImageControl> buyPanel;
  Ref<TextLabel> buyNameText, buyDescriptionText;
  Ref<ImageControl> buyIcon;
  Ref<TextLabel> buyPrice;
  Marks buyLevels;
  // The buy panel's answers: its buy button (greyed while the cash is short,
  // gone at the top level), what the next level gives, and why a buy is refused.
  Ref<ImageControl> buyButton;
  Ref<TextLabel> buyFiguresText, buyNoticeText;
  Ref<TextLabel> restartWarningText;  // under the start-over question: what it erases
  Ref<TextLabel> mapOfLevelText;      // beside the level: which of its three maps is next
  // The banner of a level's new car, shown the first time the garage opens on it.
  ObjectHandle revealBanner;
  Ref<TextLabel> revealTitleText, revealNameText;
  Ref<TextLabel> cashCurrentText;
  Ref<ImageControl> cashImage;
  Ref<TextLabel> levelCurrentText;
  Ref<ImageControl> levelImage;

  // The catalogue; the scene may set these, the values here stand otherwise.
  std::array<int16_t, kOptionCount> levels = kDefaultLevels;  // marks shown, upper bound on the level
  std::array<AssetPath, kOptionCount> icons;                  // shown in the buy panel
  std::array<int16_t, kMaxMarks> localPositions = kMarkPositions;
  Color orangeColor = kOrangeColor;
  OptionTexts names_ru = OptionNames(Language::Russian), names_es = OptionNames(Language::Spanish),
              names_fr = OptionNames(Language::French), names_it = OptionNames(Language::Italian),
              names_de = OptionNames(Language::German), names_en = OptionNames(Language::English);
  OptionTexts descriptions_ru = OptionDescriptions(Language::Russian),
              descriptions_es = OptionDescriptions(Language::Spanish),
              descriptions_fr = OptionDescriptions(Language::French),
              descriptions_it = OptionDescriptions(Language::Italian),
              descriptions_de = OptionDescriptions(Language::German),
              descriptions_en = OptionDescriptions(Language::English);

  static void Describe(FieldBuilder<GarageManager>& f);

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

  // The map to play next: the scene name at the stored map index; empty once
  // every map is completed.
  static std::string GetMap();
  void SetPrices();

  // The screen.
  void SetInitialCar();
  void SetInitialOptions();
  void GenerateOptionLevels(int16_t levelCount, int16_t activeLevel, const Marks& optionBuyLevels);
  void GeneratePrice(const Ref<TextLabel>& priceText, int32_t index,
                     const std::array<std::vector<int16_t>, kOptionCount>& priceRows);
  void UpdateCashText();
  void PauseMusic();
  void ResumeMusic();
  // Sets the captions in the current language (at creation, and when the player picks another).
  void Locale();

  // Buying.
  void OpenBuyBoostPanel() { OpenBuyPanel(option::kBoost); }
  void OpenBuyEnginePanel() { OpenBuyPanel(option::kEngine); }
  void OpenBuyWheelPanel() { OpenBuyPanel(option::kWheel); }
  void OpenBuyGunPanel() { OpenBuyPanel(option::kGun); }
  void OpenBuyFuelPanel() { OpenBuyPanel(option::kFuel); }
  void OpenBuyDefensePanel() { OpenBuyPanel(option::kDefense); }
  void OpenBuyPanel(int16_t id);
  void CloseBuyPanel();
  void Buy();

  // Progression, restart and rewarded cash.
  void OpenRestart();
  void CancelRestart();
  void Restart();
  void WatchAd();
  void HandleUserEarnedReward(Advert& sender, const AdReward& args);
  void HandleRewardedAdClosed(Advert& sender);

  // Read by tests and tools.
  int16_t activeLevel(int optionId) const { return activeLevels[optionId - 1]; }
  const std::vector<int16_t>& priceRow(int optionId) const { return prices[optionId - 1]; }
  int32_t cashShown() const { return cash; }
  const std::string& currentMapLevel() const { return mapLevel; }
  CarController* displayCar() const;
  int16_t selectedOption() const { return selectedOptionId; }

 private:
  bool finished() const { return mapIndex >= kMapCount; }
  void SetFinishedState();
  void UpdateWatchAdButton();
  const Marks& OptionMarks(int optionId) const;
  void DressCarFor(int optionId, int16_t level);
  void ShowOptionLevel(int16_t level);  // of the selected option, everywhere it shows
  // The buy button's look, the figures and the notice for the selected option.
  void ShowBuyState();
  void ShowBuyNotice(const char* text, Color color);
  bool Maxed(int optionId) const;
  void ShowMapOfLevel();
  void RevealNewCar();
  // Puts the display car down where its springs carry it on the turntable.
  void StandCarAtRest();
  static constexpr int kSettleSteps = 2;  // physics steps the car is put down again after

  Ref<CarController> carController;
  std::string mapLevel;
  int32_t mapIndex = 0;
  int32_t cash = 0;
  int32_t rewarded_show_count = 0;
  int32_t rewarded_show_max_count = 2;
  int16_t selectedOptionId = 0;
  float positionY = 0;
  std::array<int16_t, kOptionCount> activeLevels{};
  std::array<std::vector<int16_t>, kOptionCount> prices;
  bool settling_ = false;  // put down again each frame until the new wheels are in the physics
  int settleSteps_ = 0;
  Color buyButtonColor_;  // the scene's colour of a buy the cash covers
};

}  // namespace gh
