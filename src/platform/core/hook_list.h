#pragma once
// The behaviours that one hook goes to, in the order they joined the world.
// Only behaviours that have the hook, have had their first frame and are
// live are listed: the world adds and drops them as that changes, so a frame
// walks no switched-off level object and no behaviour without the hook.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.h"

namespace gh {

class HookList {
 public:
  void Add(Behaviour& b);
  void Drop(Behaviour& b);
  size_t size() const { return items_.size(); }

  // Calls `fn` for each listed behaviour in order. A hook may switch objects
  // on or off: one listed during the walk is still called when it comes after
  // the current one, one dropped before its turn is not.
  template <class F>
  void ForEach(F&& fn) {
    uint64_t seen = changes_;
    for (size_t i = 0; i < items_.size();) {
      const uint64_t order = items_[i]->dispatchOrder_;
      fn(*items_[i]);
      if (changes_ == seen) {
        ++i;
      } else {
        seen = changes_;
        i = After(order);
      }
    }
  }

 private:
  size_t After(uint64_t order) const;  // index of the first listed later than `order`

  std::vector<Behaviour*> items_;
  uint64_t changes_ = 0;
};

}  // namespace gh
