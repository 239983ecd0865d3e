#pragma once
// The card a house advert puts on the screen: a dark backdrop that swallows
// every pointer beneath it, a framed card with a tip (heading, picture and
// text) and, at its foot, either the interstitial's close button (after a
// short wait, counted down in a ring) or the rewarded advert's countdown.
// Built in code on a keep-alive canvas drawn above every other.
#include <functional>

#include "platform/ads/advert.h"
#include "platform/ads/house_tips.h"
#include "platform/core/world.h"
#include "platform/input/input_bindings.h"
#include "platform/ui/text_label.h"

namespace gh {

inline constexpr int kAdvertSortingOrder = 1000000;
// The tag of the interstitial's close button, which Enter, Escape and the
// pad's A and B press.
inline constexpr const char* kAdvertCloseTag = kInputActions[kCloseAdvert].tag;

class HouseCard {
 public:
  // `closable`: the interstitial gets a close button (clicking it runs
  // `onClose`); a card whose closed event never comes gets none.
  HouseCard(World& world, Advert::Kind kind, bool closable, const HouseTip& tip, const CardCaptions& captions,
            std::function<void()> onClose);
  HouseCard(const HouseCard&) = delete;
  HouseCard& operator=(const HouseCard&) = delete;

  // Interstitial: the seconds until the close button shows; 0 shows it.
  void ShowCloseIn(int seconds);
  // Rewarded: the seconds until the bonus, then the bonus earned.
  void ShowBonusIn(int seconds);
  void ShowBonusEarned();
  // Takes the card off the screen (at the end of this frame).
  void Remove();

  SceneObject* root() const { return root_.Get(); }

 private:
  World& world_;
  const CardCaptions& captions_;
  ObjectHandle root_;
  ObjectHandle closeButton_;
  ObjectHandle waitRing_;
  Ref<TextLabel> waitText_;
  Ref<TextLabel> footer_;
};

}  // namespace gh
