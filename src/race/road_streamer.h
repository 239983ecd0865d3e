#pragma once
// The endless road: built in chunks ahead of the view before they come into
// sight, and taken down once they lie wholly behind the barrier, so however
// far the car goes the world holds only a few chunks. A chunk is made as
// scene text, read and built under its own root; the race controller takes
// its hazards into its proximity lists as if the map had held them. Making a
// chunk's text is the slow part (most of a millisecond): where the platform
// has threads, the next chunk is made on a worker while the car drives on.
#include <array>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "course/road_chunk.h"
#include "platform/core/scene_file.h"
#include "platform/core/struct_fields.h"
#include "platform/render/camera.h"

namespace gh {

class GameManager;

// A prop of the theme's scenery, as the scene gives it.
struct RoadPropField {
  std::string sprite;
  float width = 0, height = 0;
  static void Describe(StructBuilder<RoadPropField>& f) {
    f.Field("sprite", &RoadPropField::sprite)
        .Field("width", &RoadPropField::width)
        .Field("height", &RoadPropField::height);
  }
};

class RoadStreamer : public Behaviour {
 public:
  int32_t level = 1;  // the theme, 1..10
  uint32_t seed = 0;  // 0: the theme's own road
  // The theme's look, for the chunks.
  std::string groundFill, groundOutline, groundTile, bridgeColour, waterColour;
  std::vector<RoadPropField> props;
  float ahead = 120;  // road built this far beyond the view's right edge
  float behind = 20;  // a chunk goes once its end is this far behind the barrier
  Ref<Camera> camera;
  ObjectHandle barrier;
  Ref<GameManager> race;

  static void Describe(FieldBuilder<RoadStreamer>& f);
  void OnCreate() override;
  void OnFrame() override;

  uint32_t roadSeed() const { return seed_; }
  // Metres from the start line to the furthest the car has been.
  float distanceDriven() const { return distance_; }
  int chunksBuilt() const { return next_; }
  int chunksHeld() const { return next_ - first_; }
  bool building() const { return stage_ == kRead; }  // a chunk read, to be built next frame

 private:
  static constexpr int kMaxChunks = 8;
  enum Stage : int32_t { kIdle, kRead };

  float ViewRight() const;
  bool ChunkDue() const;
  void StartMaking(int32_t index);
  std::string TakeText(int32_t index);
  void ReadNextChunk();
  void BuildReadChunk();
  void TakeDownBehind();
  void KeepPiecesAhead(SceneObject& root, float barrierX);

  RoadStyle style_;
  uint32_t seed_ = 0;
  float distance_ = 0;
  int32_t first_ = 0;  // the oldest chunk still standing
  int32_t next_ = 0;   // the next chunk to build
  Stage stage_ = kIdle;
  std::unique_ptr<SceneData> read_;  // the next chunk, read and waiting to be built
  std::future<std::string> making_;  // the next chunk's text, being made on a worker
  int32_t makingIndex_ = -1;
  std::array<ObjectHandle, kMaxChunks> chunks_{};
  std::vector<SceneObject*> looking_, ahead_;  // reused when a chunk goes
};

}  // namespace gh
