#include "race/best_run.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/store/key_value_store.h"
#include "platform/text/language.h"
#include "platform/text/log.h"
#include "race/game_manager.h"
#include "race/position_panel.h"
#include "race/road_streamer.h"
#include "race/run_sharing.h"
#include "race/share_texts.h"
#include "settings/game_settings.h"
#include "vehicle/car_controller.h"

namespace gh {

namespace {
constexpr float kRadiansToDegrees = 57.29578f;
// How far ahead of the car an endless road's flag is looked for: the road
// stands built at least this far beyond the car.
constexpr float kFlagLookAhead = 60;

// The highest static surface under x (the terrain), or nothing.
class GroundProbe : public b2RayCastCallback {
 public:
  // Box2D reports fixtures in no fixed order. Returning -1 ignores a fixture and lets the ray go
  // on, while returning the fraction shortens the ray to this hit, so later reports can only be
  // nearer. As the ray in GroundHeight points down, the last hit kept is the highest.
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
    if (fixture->IsSensor() || fixture->GetBody()->GetType() != b2_staticBody) return -1;
    hit = true;
    y = point.y;
    return fraction;  // keep looking for a nearer one
  }
  bool hit = false;
  float y = 0;
};

// When nothing is hit, y is still written, as 0, so callers must go by the returned flag.
bool GroundHeight(World& world, float x, float& y) {
  PhysicsWorld* physics = world.FindSystem<PhysicsWorld>();
  if (!physics) return false;
  GroundProbe probe;
  physics->box2d().RayCast(&probe, b2Vec2(x, 2000), b2Vec2(x, -2000));
  y = probe.y;
  return probe.hit;
}
}  // namespace

void BestRun::Describe(FieldBuilder<BestRun>& f) {
  f.Field("ghost", &BestRun::ghost)
      .Field("ghostWheels", &BestRun::ghostWheels)
      .Field("courseFlag", &BestRun::courseFlag)
      .Field("progressTick", &BestRun::progressTick)
      .Field("shareCaption", &BestRun::shareCaption)
      .Field("posesPerSecond", &BestRun::posesPerSecond)
      .Field("wheelRadius", &BestRun::wheelRadius)
      .Field("flagHeight", &BestRun::flagHeight)
      .State("bestDistance", &BestRun::best_)
      .State("ghostLoaded", &BestRun::ghostLoaded_)
      .State("racingShared", &BestRun::racingShared_)
      .State("recordedPoses", &BestRun::recordedPoses_)
      .State("finished", &BestRun::finished_);
  f.Method("ShareBest", &BestRun::ShareBest);
}

void BestRun::OnStart() {
  posesPerSecond = std::clamp(posesPerSecond, 1, 120);
  record_ = RecordOfRace(world().sceneName());
  best_ = std::max(0, RecordBest(record_));
  recording_.posesPerSecond = posesPerSecond;
  recording_.poses.reserve(static_cast<size_t>(posesPerSecond) * 300);
  LoadGhost();
  settingsSeen_ = GameSettings::changes();
  ShowGhost();
  Locale();
  if (racingShared_) TellPlayer(ShareCaptions(DeviceLanguage()).racing);
}

void BestRun::Locale() {
  if (TextLabel* label = shareCaption.Get()) label->SetText(ShareCaptions(DeviceLanguage()).caption);
}

std::string BestRun::GhostPath() const {
  const std::string& store = GameStore().path();
  if (store.empty() || record_.name.empty()) return {};
  return GhostPathIn(std::filesystem::path(store).parent_path().string(), record_.name);
}

void BestRun::LoadGhost() {
  ghostRun_ = {};
  ghostLoaded_ = false;
  // Another player's run given to the game takes the place of the player's own.
  if (const SharedRun* shared = RacedGhostFor(world().sceneName(), RoadSeed());
      shared && !shared->run.poses.empty()) {
    ghostRun_ = shared->run;
    ghostLoaded_ = racingShared_ = true;
    return;
  }
  const std::string path = GhostPath();
  if (path.empty() || best_ <= 0) return;
  std::string error;
  std::optional<GhostRun> run = ReadGhostFile(path, error);
  if (!error.empty()) {
    LogWarning("the ghost file " + path + " is damaged (" + error + "); racing without a ghost");
    return;
  }
  // A ghost of another best (the progress was restarted, or it is another
  // day's road) is not this road's best run.
  if (!run || run->distance != best_ || run->poses.empty()) return;
  ghostRun_ = std::move(*run);
  ghostLoaded_ = true;
}

uint32_t BestRun::RoadSeed() {
  if (!FindRace()) return 0;
  const RoadStreamer* road = race_->roadStreamer.Get();
  return road ? road->roadSeed() : 0;
}

bool BestRun::FindRace() {
  if (race_) return true;
  if (SceneObject* gm = world().FindWithTag(names::tag::kRaceController)) race_ = gm->GetRef<GameManager>();
  return static_cast<bool>(race_);
}

void BestRun::OnFrame() {
  if (!FindRace()) return;
  GameManager& race = *race_.Get();
  if (!bestShown_) ShowBest();
  if (settingsSeen_ != GameSettings::changes()) {
    settingsSeen_ = GameSettings::changes();
    ShowGhost();
    Locale();
  }
  Replay();
  if (finished_) return;
  if (race.gameState() == GameManager::GameState::COMPLETED) {
    finished_ = true;
    SaveIfBest();
    return;
  }
  if (CarController* car = race.car()) Record(car->object());
}

void BestRun::ShowBest() {
  GameManager& race = *race_.Get();
  CarController* car = race.car();
  if (!car) return;  // the bar's stage is set once the race has found its car
  const bool any = best_ > 0;
  // An endless road is built as the car goes: the flag is put up once the
  // ground under it stands, well before the camera shows it.
  if (race.IsEndless() && any && car->object().transform().position().x + kFlagLookAhead < best_) return;
  bestShown_ = true;
  if (SceneObject* flag = courseFlag.Get()) {
    float ground = 0;
    const bool placed = any && GroundHeight(world(), static_cast<float>(best_), ground);
    if (placed) {
      Vec3 p = flag->transform().position();
      flag->transform().SetPosition({static_cast<float>(best_), ground + flagHeight, p.z});
    } else if (race.IsEndless() && any) {
      bestShown_ = false;  // not built yet: asked again next frame
    }
    flag->SetActive(placed);
  }
  if (ImageControl* tick = progressTick.Get()) {
    tick->object().SetActive(any);
    PositionPanel* panel = race.GetPositionPanel();
    if (any && panel && race.GetMaxDistance() > 0) {
      const float percent = std::min(100.0f, 100.0f * static_cast<float>(best_) / race.GetMaxDistance());
      Vec3 p = tick->transform().localPosition();
      tick->transform().SetLocalPosition({panel->StageX(percent), p.y, p.z});
    }
  }
}

void BestRun::ShowGhost() {
  if (SceneObject* g = ghost.Get()) g->SetActive(hasGhost() && GameSettings::GhostShown());
}

void BestRun::Record(const SceneObject& car) {
  const Transform& t = car.transform();
  const Vec3 p = t.position();
  // Keeps the greatest x, so rolling backwards does not reduce the result.
  furthest_ = std::max(furthest_, p.x);
  if (race_->car()) recording_.wheelSet = race_->car()->wheelType_();
  // Every pose due by now, so a slow frame keeps the timeline even.
  const double step = 1.0 / posesPerSecond;
  // The small tolerance absorbs the rounding that builds up in nextSampleAt_. At 20 poses a
  // second, with the next sample due at 0.15, a frame at 0.27 stores the same pose three times,
  // for 0.15, 0.20 and 0.25. Replay depends on this, because it finds a pose from time alone.
  // Recording stops at kMaxGhostPoses, which is also the decoder's limit.
  while (world().time().time >= nextSampleAt_ - 1e-9 && recording_.poses.size() < kMaxGhostPoses) {
    recording_.poses.push_back({p.x, p.y, t.rotation()});
    nextSampleAt_ += step;
  }
  recordedPoses_ = static_cast<int32_t>(recording_.poses.size());
}

void BestRun::Replay() {
  SceneObject* g = ghost.Get();
  if (!g || !g->live() || ghostRun_.poses.empty()) return;
  const std::vector<GhostPose>& poses = ghostRun_.poses;
  const double at = world().time().time * ghostRun_.posesPerSecond;
  // At 20 poses a second, time 1.23 gives 24.6: pose 24, blended 0.6 of the way to pose 25. Past
  // the end both indices are the last pose, so the ghost stays there.
  const size_t i = std::min(static_cast<size_t>(std::max(0.0, at)), poses.size() - 1);
  const size_t j = std::min(i + 1, poses.size() - 1);
  const float k = static_cast<float>(std::clamp(at - static_cast<double>(i), 0.0, 1.0));
  const GhostPose& a = poses[i];
  const GhostPose& b = poses[j];
  // From 170 to -170 the plain difference is -340, which becomes 20, so the ghost turns through
  // 180 rather than back through 0.
  const float turn = std::remainder(b.rotation - a.rotation, 360.0f);  // the short way round
  const Vec3 old = g->transform().position();
  const float x = a.x + (b.x - a.x) * k;
  g->transform().SetPosition({x, a.y + (b.y - a.y) * k, old.z});
  g->transform().SetRotation(a.rotation + turn * k);
  // Arc length over radius gives the roll in radians, negative because travel towards +x turns a
  // wheel clockwise. It is measured from the first pose, so it depends only on the ghost's
  // position and no error builds up between frames.
  const float rolled = wheelRadius > 0 ? -(x - poses.front().x) / wheelRadius * kRadiansToDegrees : 0;
  for (ObjectHandle& w : ghostWheels)
    if (SceneObject* wheel = w.Get()) wheel->transform().SetLocalRotation(std::remainder(rolled, 360.0f));
}

void BestRun::SaveIfBest() {
  GameManager& race = *race_.Get();
  const int32_t most = race.IsEndless() ? INT32_MAX : race.GetMaxDistance();
  // An endless road's best is the distance its results show.
  const float reached = race.IsEndless() ? std::max(furthest_, race.DistanceDriven()) : furthest_;
  const int32_t distance = std::clamp(static_cast<int32_t>(std::floor(std::min(reached, 2e9f))), 0, most);
  if (distance <= best_) return;
  recording_.distance = distance;
  // The file first: a ghost whose distance the store does not hold is never shown.
  if (const std::string path = GhostPath(); !path.empty()) {
    std::string error;
    if (!WriteGhostFile(path, recording_, error)) LogWarning("the best run's ghost was not saved: " + error);
  }
  SetRecordBest(record_, distance);
  best_ = distance;
}

void BestRun::ShareBest() {
  const ShareTexts& texts = ShareCaptions(DeviceLanguage());
  const std::string path = GhostPath();
  std::string error;
  std::optional<GhostRun> run = path.empty() || best_ <= 0 ? std::nullopt : ReadGhostFile(path, error);
  if (!error.empty()) LogWarning("the ghost file " + path + " is damaged (" + error + ")");
  std::optional<SharedRoad> road = RoadOfScene(world().sceneName(), RoadSeed());
  // Only the run that holds the best distance is the best run of the road.
  if (!run || run->distance != best_ || run->poses.empty() || !road) {
    TellPlayer(texts.noBestRun);
    return;
  }
  ShareRun({*road, std::move(*run)});
}

GH_COMPONENT(BestRun);

}  // namespace gh
