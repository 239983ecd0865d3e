#pragma once
// Where the best run of a road is kept. A map and an endless theme's road
// keep theirs under the scene's name ("Level_02_01", "Endless_04"); the road
// of the day keeps one under "Endless_Daily" with the date it was driven, so
// a new UTC day starts it afresh.
#include <cstdint>
#include <string>

#include "race/endless_road.h"

namespace gh {

inline constexpr const char* kDailyRoadName = "Endless_Daily";

// The theme of an endless road's scene, 1..10; 0 for any other scene.
int32_t EndlessLevelOfScene(const std::string& sceneName);

struct RoadRecord {
  std::string name;  // the store's and the ghost folder's name for it; empty: none is kept
  int32_t date = 0;  // yyyymmdd of the road of the day; 0: kept for good
};

// The record of the race of `sceneName` as the road choice stands now: the
// road of the day when the choice names that date's road for this theme,
// none for another seed of the theme (a shared run of another day's road).
RoadRecord RecordOfRace(const std::string& sceneName);
RoadRecord DailyRecord(int32_t date);

// The best distance kept for the record: 0 when none, or when the road of
// the day kept is another day's.
int32_t RecordBest(const RoadRecord& record);
void SetRecordBest(const RoadRecord& record, int32_t distance);

}  // namespace gh
