/*
 * Runs a race from the countdown to the results. OnStart resets the figures, OnFrame counts down
 * and looks for the car, and OnPhysicsStep gathers distance and driving time in the shared
 * RaceTally. Pausing and resuming move the state together with the time scale, the panels and the
 * sound. CompleteGame ends the race once: it fills the results panel, which pays the income, moves
 * the map index on and records the statistics, all within one store batch.
 */
#include "race/game_manager.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "garage/achievements.h"
#include "garage/catalogue.h"
#include "garage/shared_prefs.h"
#include "garage/statistics.h"
#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/store/key_value_store.h"
#include "platform/text/language.h"
#include "race/endless_pay.h"
#include "race/pause_menu.h"
#include "race/race_tally.h"
#include "race/race_texts.h"
#include "race/road_records.h"
#include "race/road_streamer.h"
#include "services/ad_manager.h"
#include "vehicle/car_controller.h"
#include "vehicle/upgrade_table.h"

namespace gh {

// One count for the whole program, not one per race object. OnStart zeroes it, or the next race
// would be paid again for the last one's zombies.
int32_t GameManager::zombiesHitCount = 0;

namespace {
template <class T>
void SetComponentObjectActive(const Ref<T>& r, bool active) {
  if (T* c = r.Get()) c->object().SetActive(active);
}
AudioManager* Audio() { return AudioManager::instance; }
// 4 for the level key "Level_04"; 0 for anything else.
int32_t LevelOfKey(const std::string& mapLevel) {
  constexpr size_t kDigits = 6;  // after "Level_"
  if (mapLevel.size() != kDigits + 2 || mapLevel.compare(0, kDigits, "Level_") != 0) return 0;
  // Digit characters become numbers by taking '0' off: "Level_10" gives 1 * 10 + 0 = 10.
  return (mapLevel[kDigits] - '0') * 10 + (mapLevel[kDigits + 1] - '0');
}
}  // namespace

void GameManager::Describe(FieldBuilder<GameManager>& f) {
  f.Field("mapLevel", &GameManager::mapLevel)
      .Field("currentStage", &GameManager::currentStage)
      .Field("maxDistance", &GameManager::maxDistance)
      .Field("pauseMenu", &GameManager::pauseMenu)
      .Field("completedMenu", &GameManager::completedMenu)
      .Field("controllerPanel", &GameManager::controllerPanel)
      .Field("positionPanel", &GameManager::positionPanel)
      .Field("loadingPanel", &GameManager::loadingPanel)
      .Field("countdownText", &GameManager::countdownText)
      .Field("outOfFuelText", &GameManager::outOfFuelText)
      .Field("engineBrokenText", &GameManager::engineBrokenText)
      .Field("resumeText", &GameManager::resumeText)
      .Field("restartText", &GameManager::restartText)
      .Field("garageText", &GameManager::garageText)
      .Field("distanceLabel", &GameManager::distanceLabel)
      .Field("zombiesHitLabel", &GameManager::zombiesHitLabel)
      .Field("averSpeedLabel", &GameManager::averSpeedLabel)
      .Field("successLabel", &GameManager::successLabel)
      .Field("totalLabel", &GameManager::totalLabel)
      .Field("garage2Text", &GameManager::garage2Text)
      .Field("upsideDownText", &GameManager::upsideDownText)
      .Field("restart2Text", &GameManager::restart2Text)
      .Field("roadStreamer", &GameManager::roadStreamer)
      .State("countDown", &GameManager::countDown)
      .State("state", &GameManager::state)
      .State("carController", &GameManager::carController)
      .State("completed", &GameManager::completed_);
  // A static has no member pointer to register, so it goes through an accessor that ignores the
  // instance.
  f.FieldAt<int32_t>("zombiesHitCount", [](GameManager&) -> int32_t& { return zombiesHitCount; }).AsState();
  LevelActivation::Describe(f, &GameManager::levelActivation);
  f.Method("PauseGame", &GameManager::PauseGame)
      .Method("ResumeGame", &GameManager::ResumeGame)
      .Method("ThrowBullet", &GameManager::ThrowBullet)
      .Method("Locale", &GameManager::Locale);
}

void GameManager::OnCreate() { Locale(); }

void GameManager::OnStart() {
  if (CompletedMenu* results = completedMenu.Get()) results->SetMapLevel(mapLevel);
  // ResumeGame picks a state of its own from the countdown, so COUNT has to be set after it.
  ResumeGame();
  SetComponentObjectActive(loadingPanel, false);
  if (PositionPanel* panel = positionPanel.Get()) panel->SetCurrentStage(currentStage);
  state = GameState::COUNT;
  zombiesHitCount = 0;
  RaceTally::Current() = {};
  if (AudioManager* audio = Audio()) audio->PlayMusic(names::music::kRace);
  AdManager::RequestInterstitialStartRace();
  AdManager::RequestInterstitialFinishRace();
}

void GameManager::OnFrame() {
  CountDown();
  // The car may turn up after the race has started, so the search repeats until a controller is
  // found. From then on this block is skipped, and the stored upgrades are applied once.
  if (!carController) {
    if (SceneObject* car = world().FindWithTag(names::tag::kCar)) {
      carController = car->GetRef<CarController>();
      if (carController) SetInitialOptions();
    }
  }
  levelActivation.Discover(world(), carObject());
}

void GameManager::OnPhysicsStep() {
  RaceTally& tally = RaceTally::Current();
  if (const SceneObject* car = carObject())
    tally.furthestX = std::max(tally.furthestX, car->transform().position().x);
  // The countdown and pauses add nothing. This time sets the most an endless road may pay, so
  // counting them would raise the cap without any driving.
  if (state == GameState::PLAY || state == GameState::FINISHED)
    tally.drivingSeconds += world().time().fixedDeltaTime;
  levelActivation.PhysicsStep(world(), carObject(), world().time().fixedDeltaTime);
}

// Null until OnFrame has found the car; callers must expect that.
const SceneObject* GameManager::carObject() const {
  CarController* c = carController.Get();
  return c ? &c->object() : nullptr;
}

CarController* GameManager::car() const { return carController.Get(); }

float GameManager::DistanceDriven() const {
  if (const RoadStreamer* road = roadStreamer.Get()) {
    // The road notes the car once a frame, and a race may end within one
    // after the car has moved on: the results, the counter and the best
    // then all count it where it stands.
    const SceneObject* car = carObject();
    // If the road noted 1204.8 and the car now stands at 1205.3, the answer is 1205.3. A car that
    // has rolled back doesn't lower it, as the larger of the two wins.
    return std::max(road->distanceDriven(), car ? car->transform().position().x : 0.0f);
  }
  // A map has no road streamer, so the physics steps' furthest x serves; a car still behind the
  // start line counts as 0.
  return std::max(0.0f, RaceTally::Current().furthestX);
}

void GameManager::AdoptLevelObjects(const std::vector<SceneObject*>& made) {
  for (SceneObject* o : made) levelActivation.Adopt(*o, carObject());
}

// From 3.4 the label reads 3, 2, 1. Below 1 the state turns to PLAY, so the car is racing while
// the start word stands for the rest of that last second. At 0 or less the label is hidden.
void GameManager::CountDown() {
  if (countDown > 0) {
    countDown -= world().time().deltaTime;
    if (state == GameState::PLAY) {
      if (countDown < 1)
        if (TextLabel* label = countdownText.Get()) label->SetText(CountdownStartWord(DeviceLanguage()));
    } else if (state == GameState::COUNT) {
      if (countDown < 1) {
        state = GameState::PLAY;
      } else if (TextLabel* label = countdownText.Get()) {
        label->SetText(std::to_string(static_cast<int>(std::floor(countDown))));
      }
    }
    // The label is left alone while time remains, even in a paused race, so the hiding below waits
    // for the countdown to run out.
    return;
  }
  if (TextLabel* label = countdownText.Get(); label && label->object().activeSelf())
    label->object().SetActive(false);
}

// The stored levels belong to this map's level key. Boost, engine, wheels and fuel take the level
// itself, while gun and defense levels are first turned into amounts by the upgrade tables.
void GameManager::SetInitialOptions() {
  CarController* c = carController.Get();
  if (!c) return;
  c->SetBoost(StoredOptionLevel(mapLevel, option::kBoost));
  c->SetEngine(StoredOptionLevel(mapLevel, option::kEngine));
  c->SetWheelType(static_cast<int16_t>(StoredOptionLevel(mapLevel, option::kWheel)));
  c->SetCurrentBullet(BulletsAtGunLevel(StoredOptionLevel(mapLevel, option::kGun)));
  c->SetFuel(StoredOptionLevel(mapLevel, option::kFuel));
  c->SetCurrentDefense(DefenseAtLevel(StoredOptionLevel(mapLevel, option::kDefense)));
}

void GameManager::PauseGame() {
  // A race that is finished, completed or already paused can't be paused, so the pause menu never
  // opens over the results from here.
  if (state != GameState::COUNT && state != GameState::PLAY) return;
  world().SetTimeScale(0);
  state = GameState::PAUSED;
  SetComponentObjectActive(pauseMenu, true);
  SetComponentObjectActive(controllerPanel, false);
  PauseSound();
}

void GameManager::PauseSound() {
  if (AudioManager* audio = Audio()) {
    audio->StopSound(names::sound::kEngine);
    audio->StopSound(names::sound::kBoost);
    audio->PauseMusic(names::music::kRace);
  }
  if (CarController* c = carController.Get()) c->PauseCar();
}

void GameManager::ResumeGame() {
  world().SetTimeScale(1);
  SetComponentObjectActive(pauseMenu, false);
  SetComponentObjectActive(controllerPanel, true);
  // The same limit of 1 as in CountDown: a race paused at 2.3 goes back to counting, one paused at
  // 0.4 goes straight on driving.
  state = countDown < 1 ? GameState::PLAY : GameState::COUNT;
  if (AudioManager* audio = Audio()) audio->PlayMusic(names::music::kRace);
  if (CarController* c = carController.Get()) c->ResetInactiveCountdown();
}

void GameManager::CompleteGame(int32_t distancePercent, float averageSpeed) {
  // The panel credits cash each time it is filled, so a second call must stop here or the race
  // would be paid twice.
  if (completed_) return;
  completed_ = true;
  world().SetTimeScale(0);
  state = GameState::COMPLETED;
  SetComponentObjectActive(completedMenu, true);
  SetComponentObjectActive(controllerPanel, false);
  // The income, the rewarded-advert count and the next map are saved together or not at all.
  StoreBatch result(GameStore());
  if (CompletedMenu* results = completedMenu.Get()) {
    results->SetEnding(EndingOf(distancePercent));
    if (IsEndless())
      results->SetEndlessDistance(static_cast<int32_t>(DistanceDriven()), zombiesHitCount, averageSpeed,
                                  IncomeOfRace(distancePercent, averageSpeed));
    else
      results->SetDistancePercent(distancePercent, zombiesHitCount, averageSpeed);
  }
  PauseSound();
  // Read before the index moves on, because the statistics below need to know whether this map was
  // finished earlier.
  const int32_t saved = SharedPrefs::GetMapIndex();
  const int32_t played = MapIndexOfScene(world().sceneName());
  if (distancePercent >= 100 && !IsEndless()) {
    // A map restarted from its own results, or replayed from the garage's map
    // list, was counted when it was first finished.
    SharedPrefs::SetMapIndex(MapIndexAfterFinish(saved, played));
  }
  // With 5 saved, map 3 is a replay and map 5 a first finish; a negative index is no replay. The
  // call has to stay in this function, since the batch object lives until it returns.
  RecordStatistics(distancePercent, averageSpeed, played >= 0 && played < saved);
}

// The race's figures join the player's statistics in the result's batch,
// and any achievement they earn with them.
void GameManager::RecordStatistics(int32_t distancePercent, float averageSpeed, bool mapFinishedBefore) {
  const RaceTally& tally = RaceTally::Current();
  RaceRecord record;
  record.finished = distancePercent >= 100 && !IsEndless();
  record.replayedFinish = record.finished && mapFinishedBefore;
  // On a map the distance is held between 0 and the course's length, so rolling on past the finish
  // adds nothing. An endless road has no such end and counts what the results panel shows.
  record.distance =
      IsEndless() ? static_cast<int32_t>(DistanceDriven())
                  : static_cast<int32_t>(std::clamp(tally.furthestX, 0.0f, static_cast<float>(maxDistance)));
  record.zombies = zombiesHitCount;
  record.obstacles = tally.obstaclesBroken;
  record.shots = tally.shotsFired;
  record.flips = tally.flips;
  record.mostFlipsInOneJump = tally.mostFlipsInOneJump;
  record.longestAirSeconds = tally.longestAirSeconds;
  record.longestJumpMetres = tally.longestJumpMetres;
  // Credited by the results panel; without one nothing was earned.
  if (completedMenu.Get()) record.income = IncomeOfRace(distancePercent, averageSpeed).total;
  Statistics::RecordRace(record);
  Achievements::Check();
}

// On a map this is the sum SetDistancePercent works out for itself from the same figures, so the
// income recorded matches the cash credited. Change one and the other must follow.
RaceIncome GameManager::IncomeOfRace(int32_t distancePercent, float averageSpeed) const {
  if (!IsEndless()) return IncomeOf(distancePercent, zombiesHitCount, averageSpeed);
  const int32_t level = EndlessLevelOfScene(world().sceneName());
  // The scene's name decides the level; when it gives 0, the level key does. If that gives 0 too,
  // EndlessIncomeOf raises it to level 1.
  return EndlessIncomeOf(static_cast<int32_t>(DistanceDriven()), zombiesHitCount, averageSpeed,
                         RaceTally::Current().drivingSeconds, level != 0 ? level : LevelOfKey(mapLevel));
}

RaceEnding GameManager::EndingOf(int32_t distancePercent) const {
  // Asked before the car is, so a car that breaks down at the very end of the course still counts
  // as finished.
  if (distancePercent >= 100) return RaceEnding::Finished;
  const CarController* c = carController.Get();
  return c ? c->outOfServiceCause() : RaceEnding::Unknown;
}

void GameManager::ThrowBullet() {
  if (CarController* c = carController.Get()) c->ThrowBullet();
}

void GameManager::OnApplicationPause(bool) {
  // The state decides, not the flag: a countdown is left running, and a race already paused isn't
  // paused again.
  if (state == GameState::PLAY) PauseGame();
}

void GameManager::Locale() {
  const auto& captions = RaceCaptions(DeviceLanguage());
  // Listed in the order of the captions, whose index picks the label. The count and this list must
  // grow together, or the loop would follow a null pointer.
  Ref<TextLabel>* labels[kRaceCaptionCount] = {
      &outOfFuelText,   &engineBrokenText, &resumeText,   &restartText, &garageText, &distanceLabel,
      &zombiesHitLabel, &averSpeedLabel,   &successLabel, &totalLabel,  &garage2Text};
  for (size_t i = 0; i < kRaceCaptionCount; ++i)
    if (TextLabel* label = labels[i]->Get()) label->SetText(captions[i]);
  if (TextLabel* label = upsideDownText.Get()) label->SetText(RaceEndCaptions(DeviceLanguage()).upsideDown);
  // The results' restart button shares the pause menu's caption, so it has no entry of its own in
  // the list above.
  if (TextLabel* label = restart2Text.Get()) label->SetText(captions[kRestartCaption]);
  if (CompletedMenu* results = completedMenu.Get()) results->Locale();
}

GH_COMPONENT(GameManager);

}  // namespace gh
