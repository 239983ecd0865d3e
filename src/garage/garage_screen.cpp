// The garage screen: start-up, the first frame's dressing of the display car,
// and the routines that show the marks, prices, cash and level.
#include <algorithm>

#include "audio/audio_manager.h"
#include "garage/garage_manager.h"
#include "garage/shared_prefs.h"
#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/text/language.h"
#include "platform/text/number_format.h"
#include "services/ad_manager.h"
#include "vehicle/car_controller.h"

namespace gh {

namespace {
// Null when there is no audio manager, so callers test the result. It is looked up at each use
// rather than kept.
AudioManager* Audio() { return AudioManager::instance; }

// Switches the whole scene object that carries the component, not just the component. An empty
// reference is passed over, so a scene may leave parts out.
template <class T>
void SetComponentObjectActive(const Ref<T>& r, bool active) {
  if (T* c = r.Get()) c->object().SetActive(active);
}
}  // namespace

void GarageManager::OnCreate() {
  // Captions come before the finished check, because the congratulations panel needs its texts
  // too.
  Locale();
  mapIndex = SharedPrefs::GetMapIndex();
  // With every map completed GetMap is empty, so there is no level to derive and mapLevel stays
  // empty. OnFrame makes the same check before it looks for a car.
  if (finished()) {
    SetFinishedState();
    return;
  }
  mapLevel = MapLevelOf(GetMap());
}

void GarageManager::OnStart() {
  rewarded_show_count = SharedPrefs::GetRewardedAdShowCount();
  SetInitialCar();
  cash = SharedPrefs::GetCash();
  AdManager::RequestRewarded();
  AdManager::RequestInterstitialStartRace();
  AdManager::RequestInterstitialFinishRace();
  SetPrices();
  // A race left from its pause menu or its results leaves the clock stopped.
  world().SetTimeScale(1);
  SetComponentObjectActive(loadingPanel, false);
  if (ImageControl* button = buyButton.Get()) buyButtonColor_ = button->color;
  if (TextLabel* label = levelCurrentText.Get())
    label->SetText(std::to_string(LevelNumber(mapIndex)) + "/10");
  ShowMapOfLevel();
  RevealNewCar();
  ResumeMusic();
}

void GarageManager::OnFrame() {
  if (!carController && !finished()) {
    // Only the current level's car was left visible, so it is the one found.
    if (SceneObject* car = world().FindWithTag(names::tag::kCar)) {
      carController = car->GetRef<CarController>();
      if (CarController* c = carController.Get()) {
        c->SetWheelType(kStartingWheelSet);
        c->PlaceAtRest();
        positionY = c->transform().position().y;
        SetInitialOptions();
        StandCarAtRest();
      }
    }
  }
  // Wheels just shown come into the physics at their joints' anchors on the
  // next step, inside the deck: the car is put down again until they have.
  if (settling_) {
    if (CarController* c = carController.Get()) c->PlaceAtRest();
    settling_ = settleSteps_ > 0;
  }
  UpdateWatchAdButton();
}

void GarageManager::OnPhysicsStep() {
  if (settleSteps_ > 0) --settleSteps_;
}

CarController* GarageManager::displayCar() const { return carController.Get(); }

void GarageManager::StandCarAtRest() {
  CarController* car = carController.Get();
  if (!car) return;
  if (car->PlaceAtRest()) {
    settling_ = true;
    settleSteps_ = kSettleSteps;
    return;
  }
  // No turntable below: the height the car had on the first frame.
  Vec3 p = car->transform().position();
  car->transform().SetPosition({p.x, positionY, p.z});
}

void GarageManager::SetInitialCar() {
  // Whole division: indexes 0 to kMapsPerLevel - 1 give car 0, and the next index gives car 1.
  // Cars are only hidden here, so the current one must already be active in the scene.
  const int current = mapIndex / kMapsPerLevel;
  for (int i = 0; i < kLevelCount; ++i)
    if (i != current) SetComponentObjectActive(cars[i], false);
}

// Needs carController, prices and cash set. The levels are read first, since the marks and prices
// below are drawn from activeLevels.
void GarageManager::SetInitialOptions() {
  for (int id = 1; id <= kOptionCount; ++id) {
    activeLevels[id - 1] = static_cast<int16_t>(StoredOptionLevel(mapLevel, id));
    DressCarFor(id, activeLevels[id - 1]);
  }
  for (int id = 1; id <= kOptionCount; ++id)
    GenerateOptionLevels(levels[id - 1], activeLevels[id - 1], OptionMarks(id));
  for (int i = 0; i < kOptionCount; ++i) GeneratePrice(optionBuyPrices[i], i, prices);
  UpdateCashText();
}

// What the display car shows of an option at a level. Engine and fuel do not show.
void GarageManager::DressCarFor(int optionId, int16_t level) {
  CarController* car = carController.Get();
  if (!car) return;
  switch (optionId) {
    case option::kBoost:
      level >= 1 ? car->ShowBoost() : car->HideBoost();
      break;
    case option::kWheel:
      car->SetWheelType(level);
      break;
    case option::kGun:
      level >= 1 ? car->ShowGun() : car->HideGun();
      break;
    case option::kDefense:
      if (level < 1)
        car->HideSaw();
      else
        car->ShowSaw(level > kLastOneSawDefenseLevel);
      break;
    default:
      break;
  }
}

const GarageManager::Marks& GarageManager::OptionMarks(int optionId) const {
  const Marks* marks[kOptionCount] = {&optionBoostBuyLevels, &optionEngineBuyLevels, &optionWheelBuyLevels,
                                      &optionGunBuyLevels,   &optionFuelBuyLevels,   &optionDefenseBuyLevels};
  // The table is in option id order. Ids outside the range take the nearest end, so 0 gives the
  // boost marks instead of reading outside the table.
  return *marks[std::clamp(optionId, 1, kOptionCount) - 1];
}

void GarageManager::GenerateOptionLevels(int16_t levelCount, int16_t activeLevel,
                                         const Marks& optionBuyLevels) {
  // A scene may set any count; there are only eight marks and eight places.
  const int n = std::clamp<int>(levelCount, 0, kMaxMarks);
  for (int i = n; i < kMaxMarks; ++i) SetComponentObjectActive(optionBuyLevels[i], false);
  for (int i = 0; i < n; ++i) {
    ImageControl* mark = optionBuyLevels[i].Get();
    if (!mark) continue;
    mark->object().SetActive(true);
    Vec3 p = mark->transform().localPosition();
    // Each mark missing from the full eight moves the row right by 9: with five marks the shift is
    // 9 * (8 - 5) = 27, with eight it is 0. Only x changes.
    p.x = static_cast<float>(localPositions[i] + 9 * (kMaxMarks - n));
    mark->transform().SetLocalPosition(p);
    // Marks count from 1 here: level 2 fills the marks at indexes 0 and 1.
    mark->SetColor(i + 1 <= activeLevel ? orangeColor : kUnfilledMarkColor);
  }
}

void GarageManager::GeneratePrice(const Ref<TextLabel>& priceText, int32_t index,
                                  const std::array<std::vector<int16_t>, kOptionCount>& priceRows) {
  TextLabel* label = priceText.Get();
  if (!label || index < 0 || index >= kOptionCount) return;
  // An option at its top level says so rather than showing a price it cannot be bought for.
  const std::optional<int16_t> price = NextPrice(priceRows[index], activeLevels[index]);
  const bool top = !price || !CanRaise(priceRows[index], levels[index], activeLevels[index]);
  label->SetText(top ? std::string(BuyTexts(DeviceLanguage()).top) : "$ " + std::to_string(*price));
}

void GarageManager::UpdateCashText() {
  if (TextLabel* label = cashCurrentText.Get())
    label->SetText(std::string("$").append(FormatNumber(cash, "#,##0")));
}

void GarageManager::PauseMusic() {
  if (AudioManager* audio = Audio()) audio->PauseMusic(names::music::kGarage);
}

void GarageManager::ResumeMusic() {
  if (AudioManager* audio = Audio()) audio->PlayMusic(names::music::kGarage);
}

void GarageManager::Locale() {
  const auto& captions = GarageCaptions(DeviceLanguage());
  auto child = [](const Ref<Button>& button, const char* name) -> TextLabel* {
    Button* b = button.Get();
    SceneObject* o = b ? b->object().FindChild(name) : nullptr;
    return o ? o->Get<TextLabel>() : nullptr;
  };
  TextLabel* labels[kGarageCaptionCount] = {child(restartButton, names::child::kButtonCaption),
                                            levelText.Get(),
                                            cashText.Get(),
                                            child(watchAdButton, names::child::kWatchAdCaption),
                                            child(playButton, names::child::kButtonCaption),
                                            descriptionText.Get(),
                                            buyButtonText.Get(),
                                            congratulationsLabelText.Get(),
                                            congratulationsText.Get(),
                                            restartButtonText.Get(),
                                            restartConfirmText.Get(),
                                            restartCancelText.Get()};
  for (size_t i = 0; i < kGarageCaptionCount; ++i)
    if (labels[i]) labels[i]->SetText(captions[i]);
  if (TextLabel* warning = restartWarningText.Get()) warning->SetText(RestartErasesText(DeviceLanguage()));
  ShowMapOfLevel();
  // The cards' top-level word is a caption too, once the cards are filled in.
  if (carController)
    for (int i = 0; i < kOptionCount; ++i) GeneratePrice(optionBuyPrices[i], i, prices);
}

}  // namespace gh
