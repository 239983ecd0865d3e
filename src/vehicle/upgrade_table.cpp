/*
 * Copies the table's prices into one vector per option, built on the first call and shared by
 * every later one.
 */
#include "vehicle/upgrade_table.h"

namespace gh {

const std::array<std::vector<int16_t>, kOptionCount>& PriceRows() {
  static const std::array<std::vector<int16_t>, kOptionCount> rows = [] {
    std::array<std::vector<int16_t>, kOptionCount> built;
    for (int i = 0; i < kOptionCount; ++i) {
      const UpgradeOption& o = kUpgrades[i];
      // Copies only real prices: wheel gets 5 entries, without its three trailing zeros.
      built[i].assign(o.prices.begin(), o.prices.begin() + o.priceCount);
    }
    return built;
  }();
  return rows;
}

}  // namespace gh
