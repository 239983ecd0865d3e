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
  // Another road of the theme (a shared run's, of another day): not one the player keeps a record of.
  if (level != 0 && choice.level == level && choice.seed != 0 && choice.seed != EndlessSeed(level)) return {};
  return {sceneName, 0};
}

int32_t RecordBest(const RoadRecord& record) {
  if (record.name.empty()) return 0;
  if (record.date != 0 && SharedPrefs::GetBestDistanceDate(record.name) != record.date) return 0;
  return SharedPrefs::GetBestDistance(record.name);
}

void SetRecordBest(const RoadRecord& record, int32_t distance) {
  if (record.name.empty()) return;
  // The date and the distance together: yesterday's distance never reads as today's.
  StoreBatch batch(GameStore());
  if (record.date != 0) SharedPrefs::SetBestDistanceDate(record.name, record.date);
  SharedPrefs::SetBestDistance(record.name, distance);
}

}  // namespace gh
