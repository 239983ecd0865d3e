#pragma once
// Each road's best run: the furthest distance so far, kept in the store and
// shown as a flag on the course and a tick on the progress bar, and the car's
// poses of that run, kept in a file in the data folder and replayed as a
// translucent ghost car in later races of the road. A race that ends further
// than the best replaces both; a race left unfinished changes nothing. A map
// and an endless theme keep one each; the road of the day keeps one a day.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/image_control.h"
#include "platform/ui/text_label.h"
#include "race/ghost_file.h"
#include "race/road_records.h"

namespace gh {

class GameManager;

class BestRun : public Behaviour {
 public:
  ObjectHandle ghost;                     // the ghost car, hidden while there is none
  std::vector<ObjectHandle> ghostWheels;  // turned as the ghost travels
  ObjectHandle courseFlag;                // stands on the ground at the best distance
  Ref<ImageControl> progressTick;         // the best distance on the progress bar
  Ref<TextLabel> shareCaption;            // the results panel's share button
  int32_t posesPerSecond = 20;
  float wheelRadius = 0.62f;
  float flagHeight = 1.2f;  // the flag's centre above the ground

  static void Describe(FieldBuilder<BestRun>& f);
  void OnStart() override;
  void OnFrame() override;

  // The share button: passes the best run of this road on, or says there is none yet.
  void ShareBest();

  int32_t bestDistance() const { return best_; }
  const RoadRecord& record() const { return record_; }
  bool hasGhost() const { return !ghostRun_.poses.empty(); }
  // The ghost raced is another player's run (see run_sharing.h).
  bool racingShared() const { return racingShared_; }

 private:
  bool FindRace();
  uint32_t RoadSeed();  // an endless road's seed; 0 on a map
  void LoadGhost();
  void Locale();
  void ShowBest();
  void ShowGhost();
  void Record(const SceneObject& car);
  void Replay();
  void SaveIfBest();
  std::string GhostPath() const;  // empty when the run keeps no files

  Ref<GameManager> race_;
  RoadRecord record_;
  GhostRun ghostRun_;
  GhostRun recording_;
  int32_t best_ = 0;
  float furthest_ = 0;
  double nextSampleAt_ = 0;
  bool bestShown_ = false;
  bool finished_ = false;
  bool ghostLoaded_ = false;
  bool racingShared_ = false;
  uint32_t settingsSeen_ = 0;
  int32_t recordedPoses_ = 0;
};

}  // namespace gh
