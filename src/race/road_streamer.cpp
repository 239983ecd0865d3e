#include "race/road_streamer.h"

#include <algorithm>
#include <cmath>

#include "course/road_seed.h"
#include "platform/text/log.h"
#include "race/endless_road.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"

namespace gh {

namespace {
// Before the camera is known: the start's view reaches about this far.
constexpr float kStartView = 40;
}  // namespace

void RoadStreamer::Describe(FieldBuilder<RoadStreamer>& f) {
  f.Field("level", &RoadStreamer::level)
      .Within(1, kEndlessLevels)
      .Field("seed", &RoadStreamer::seed)
      .Field("groundFill", &RoadStreamer::groundFill)
      .Field("groundOutline", &RoadStreamer::groundOutline)
      .Field("groundTile", &RoadStreamer::groundTile)
      .Field("bridgeColour", &RoadStreamer::bridgeColour)
      .Field("waterColour", &RoadStreamer::waterColour)
      .Field("props", &RoadStreamer::props)
      .Field("ahead", &RoadStreamer::ahead)
      .Within(0, 1000)
      .Field("behind", &RoadStreamer::behind)
      .Within(0, 1000)
      .Field("camera", &RoadStreamer::camera)
      .Field("barrier", &RoadStreamer::barrier)
      .Field("race", &RoadStreamer::race)
      .State("roadSeed", &RoadStreamer::seed_)
      .State("distance", &RoadStreamer::distance_)
      .State("firstChunk", &RoadStreamer::first_)
      .State("nextChunk", &RoadStreamer::next_)
      .State("stage", &RoadStreamer::stage_);
}

void RoadStreamer::OnCreate() {
  seed_ = seed ? seed : EndlessSeed(level);
  const EndlessRoadChoice& choice = EndlessRoadChoice::Current();
  if (choice.level == level && choice.seed) seed_ = choice.seed;
  style_ = {groundFill, groundOutline, groundTile, bridgeColour, waterColour, {}};
  for (const RoadPropField& p : props) style_.props.push_back({p.sprite, p.width, p.height});
  // The road in view at the start stands before the first frame, under the car.
  while (ChunkDue()) {
    ReadNextChunk();
    BuildReadChunk();
  }
}

void RoadStreamer::StartMaking(int32_t index) {
#ifndef __EMSCRIPTEN__
  // The chunk's text is a pure function of these copies: the worker shares nothing.
  making_ = std::async(std::launch::async,
                       [style = style_, seed = seed_, index] { return MakeRoadChunk(style, seed, index); });
  makingIndex_ = index;
#else
  (void)index;  // the page has no threads: the text is made when the chunk is due
#endif
}

std::string RoadStreamer::TakeText(int32_t index) {
  if (makingIndex_ == index && making_.valid()) {
    makingIndex_ = -1;
    return making_.get();
  }
  return MakeRoadChunk(style_, seed_, index);
}

float RoadStreamer::ViewRight() const {
  if (const Camera* c = camera.Get()) return c->transform().position().x + c->orthographicSize * c->aspect();
  return static_cast<float>(next_ > 0 ? (next_ - 1) * kRoadChunkLength : 0) + kStartView;
}

bool RoadStreamer::ChunkDue() const {
  return next_ - first_ < kMaxChunks &&
         static_cast<double>(next_) * kRoadChunkLength < static_cast<double>(ViewRight() + ahead);
}

void RoadStreamer::OnFrame() {
  if (GameManager* gm = race.Get())
    if (const CarController* car = gm->car()) distance_ = std::max(distance_, car->transform().position().x);
  // A chunk is read one frame and built the next, and nothing is taken down
  // in a frame that builds: each frame does one slice of the work at most.
  if (stage_ == kRead) {
    BuildReadChunk();
    return;
  }
  if (ChunkDue()) {
    ReadNextChunk();
    return;
  }
  TakeDownBehind();
}

void RoadStreamer::ReadNextChunk() {
  const std::string file = "RoadChunk_" + std::to_string(next_);
  try {
    read_ = std::make_unique<SceneData>(ParseSceneText(TakeText(next_), file));
  } catch (const SceneError& e) {
    // A chunk the reader refuses, or the generator cannot make, is a fault of
    // the generator: the road has a gap there rather than the race ending,
    // and the log says why.
    LogWarning(e.what());
    read_.reset();
  } catch (const std::exception& e) {
    LogWarning(file + ": " + e.what());
    read_.reset();
  }
  stage_ = kRead;
}

void RoadStreamer::BuildReadChunk() {
  stage_ = kIdle;
  const int32_t index = next_++;
  chunks_[static_cast<size_t>(index % kMaxChunks)] = {};
  if (!read_) return;
  std::unique_ptr<SceneData> data = std::move(read_);
  try {
    std::vector<SceneObject*> made = StageScene(world(), *data);
    world().Attach(made);
    if (!made.empty()) chunks_[static_cast<size_t>(index % kMaxChunks)] = made.front()->handle();
    if (GameManager* gm = race.Get()) gm->AdoptLevelObjects(made);
  } catch (const SceneError& e) {
    LogWarning(e.what());
  }
  StartMaking(next_);
}

void RoadStreamer::TakeDownBehind() {
  const SceneObject* b = barrier.Get();
  if (!b || first_ >= next_) return;
  const double end = static_cast<double>(first_ + 1) * kRoadChunkLength;
  if (end >= static_cast<double>(b->transform().position().x - behind)) return;
  if (SceneObject* root = chunks_[static_cast<size_t>(first_ % kMaxChunks)].Get()) {
    KeepPiecesAhead(*root, b->transform().position().x);
    world().Remove(*root);
  }
  chunks_[static_cast<size_t>(first_ % kMaxChunks)] = {};
  ++first_;
}

// What stood on a chunk never reaches past its end, so anything of it still
// ahead of the barrier when it goes was carried there: a zombie's limbs or a
// crate's pieces flung on by the car, perhaps still in view. Those leave the
// chunk for the scene and go in their own time, as they do on a map.
void RoadStreamer::KeepPiecesAhead(SceneObject& root, float barrierX) {
  looking_.assign(1, &root);
  while (!looking_.empty()) {
    SceneObject* o = looking_.back();
    looking_.pop_back();
    for (Transform* t : o->transform().children()) {
      SceneObject& child = t->object();
      if (child.transform().position().x > barrierX)
        ahead_.push_back(&child);
      else
        looking_.push_back(&child);
    }
  }
  for (SceneObject* piece : ahead_) piece->transform().SetParent(nullptr, true);
  ahead_.clear();
}

GH_COMPONENT(RoadStreamer);

}  // namespace gh
