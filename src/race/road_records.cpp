#include "race/road_records.h"

#include "course/road_seed.h"
#include "garage/shared_prefs.h"
#include "platform/store/key_value_store.h"
#include "race/endless_road.h"

namespace gh {

int32_t EndlessLevelOfScene(const std::string& sceneName) {
  for (int32_t level = 1; level <= kEndlessLevels; ++level)
    if (sceneName == EndlessSceneName(level)) return level;
  return 0;
}

RoadRecord DailyRecord(int32_t date) { return {kDailyRoadName, date}; }

RoadRecord RecordOfRace(const std::string& sceneName) {
  const EndlessRoadChoice& choice = EndlessRoadChoice::Current();
  const int32_t level = EndlessLevelOfScene(sceneName);
  if (level != 0 && choice.level == level && choice.date != 0) return DailyRecord(choice.date);
  return {sceneName, 0};
}

int32_t RecordBest(const RoadRecord& record) {
  if (record.date != 0 && SharedPrefs::GetBestDistanceDate(record.name) != record.date) return 0;
  return SharedPrefs::GetBestDistance(record.name);
}

void SetRecordBest(const RoadRecord& record, int32_t distance) {
  // The date and the distance together: yesterday's distance never reads as today's.
  StoreBatch batch(GameStore());
  if (record.date != 0) SharedPrefs::SetBestDistanceDate(record.name, record.date);
  SharedPrefs::SetBestDistance(record.name, distance);
}

}  // namespace gh
