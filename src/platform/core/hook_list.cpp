/*
 * Keeps behaviours sorted by dispatchOrder_, so places are found by binary search. Add and Drop
 * raise the change count, which tells a running ForEach to find its place again through After.
 */
#include "platform/core/hook_list.h"

#include <algorithm>

namespace gh {

size_t HookList::After(uint64_t order) const {
  // Among orders 3, 5, 9, After(5) is 2; once 5 is dropped it is 1. Both lead to 9.
  auto it = std::upper_bound(items_.begin(), items_.end(), order,
                             [](uint64_t o, const Behaviour* b) { return o < b->dispatchOrder_; });
  return static_cast<size_t>(it - items_.begin());
}

void HookList::Add(Behaviour& b) {
  ++changes_;
  // Mostly a behaviour starting after every one listed: appended.
  if (items_.empty() || items_.back()->dispatchOrder_ < b.dispatchOrder_) {
    items_.push_back(&b);
    return;
  }
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(After(b.dispatchOrder_)), &b);
}

void HookList::Drop(Behaviour& b) {
  ++changes_;
  auto it = std::lower_bound(items_.begin(), items_.end(), b.dispatchOrder_,
                             [](const Behaviour* x, uint64_t o) { return x->dispatchOrder_ < o; });
  if (it != items_.end() && *it == &b) items_.erase(it);
}

}  // namespace gh
