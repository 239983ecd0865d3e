#pragma once
// The garage controller: the shop's catalogue (the map list, the options'
// level counts, bought levels and price rows, the level marks' layout and
// colour). garage_catalogue.cpp holds the catalogue members.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "garage/catalogue.h"
#include "platform/core/scene_object.h"

namespace gh {

class GarageManager : public Behaviour {
 public:
  // The maps in play order.
  static const std::array<std::string, kMapCount>& maps;

  // Marks shown per option and the upper bound on its level; the scene may set them.
  std::array<int16_t, kOptionCount> levels = kDefaultLevels;
  // Sprites shown in the buy panel, one per option.
  std::array<AssetPath, kOptionCount> icons;
  std::array<int16_t, kMaxMarks> localPositions = kMarkPositions;
  Color orangeColor = kOrangeColor;

  static void Describe(FieldBuilder<GarageManager>& f);

  // The map to play next: the scene name at the stored map index; empty once
  // every map is completed.
  static std::string GetMap();
  void SetPrices();

  int16_t activeLevel(int optionId) const { return activeLevels[optionId - 1]; }
  const std::vector<int16_t>& priceRow(int optionId) const { return prices[optionId - 1]; }

 private:
  std::array<int16_t, kOptionCount> activeLevels{};
  std::array<std::vector<int16_t>, kOptionCount> prices;
};

}  // namespace gh
