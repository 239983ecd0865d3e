// GarageManager's catalogue members and its scene fields.
#include "garage/garage_manager.h"
#include "garage/shared_prefs.h"

namespace gh {

const std::array<std::string, kMapCount>& GarageManager::maps = MapList();

void GarageManager::Describe(FieldBuilder<GarageManager>& f) {
  f.Field("levels", &GarageManager::levels)
      .Field("icons", &GarageManager::icons)
      .Field("localPositions", &GarageManager::localPositions)
      .Field("orangeColor", &GarageManager::orangeColor)
      .State("activeLevels", &GarageManager::activeLevels)
      .State("prices", &GarageManager::prices);
}

std::string GarageManager::GetMap() {
  const int32_t index = SharedPrefs::GetMapIndex();
  return index >= 0 && index < kMapCount ? MapList()[index] : std::string();
}

void GarageManager::SetPrices() {
  for (int i = 0; i < kOptionCount; ++i) prices[i] = PriceRows()[i];
}

GH_COMPONENT(GarageManager);

}  // namespace gh
