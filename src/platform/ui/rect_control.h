#pragma once
// A rectangle on a canvas: the base of the visual controls, and on its own a
// plain layout rect or hit area. Its position is its transform's local
// position (canvas pixels from the anchor point to the pivot), its rotation the
// transform's local rotation (degrees counter-clockwise, about the pivot), its
// scale the transform's local scale. See layout.h.
#include "platform/core/scene_object.h"
#include "platform/ui/draw_context.h"
#include "platform/ui/layout.h"

namespace gh {

class RectControl : public Component {
 public:
  Vec2 anchor{0.5f, 0.5f};    // 0..1 within the parent's rect
  Vec2 pivot{0.5f, 0.5f};     // 0..1 within its own rect
  Vec2 size{100, 100};        // canvas pixels
  bool raycastTarget = true;  // receives pointers

  // Several screens wide, far beyond any layout; a larger control only asks
  // the renderer for pictures it cannot make.
  static constexpr float kMaxSize = 8192;

  static void Describe(FieldBuilder<RectControl>& f) { DescribeRect(f); }
  template <class C>
  static void DescribeRect(FieldBuilder<C>& f) {
    f.Field("anchor", &RectControl::anchor).Field("pivot", &RectControl::pivot);
    f.Field("size", &RectControl::size).Within(0, kMaxSize);
    f.Field("raycastTarget", &RectControl::raycastTarget);
  }

  // Bounds in canvas coordinates (the exact rect when nothing above is rotated).
  Rect rect() const;
  // Whether a canvas point lies on the control, honouring rotation and scale.
  bool Contains(Vec2 canvasPoint) const;
  // Whether a finger of that reach (canvas units, see PointerEvent) presses
  // it there: on it, or, when it takes presses and is smaller than the reach,
  // within a box of the reach about its centre.
  bool Reaches(Vec2 canvasPoint, float reach) const;
  // The box a finger of that reach presses it in (its bounds when it is larger).
  Rect ReachBox(float reach) const;
  bool TakesPresses() const;
  ControlPlacement placement() const { return PlaceObject(object()); }

  virtual void Draw(const UiDrawContext& /*ctx*/, const ControlPlacement& /*placement*/) {}
  // Drops textures made for a renderer (before that renderer goes away).
  virtual void ReleaseTextures() {}

  void OnCreate() override;
  void OnRemove() override;
};

}  // namespace gh
