/*
 * Computes a control's placement by recursing up its parents to the nearest canvas and composing
 * the frames on the way back down. Nothing is cached, so each call sees the current transforms and
 * costs one step per ancestor.
 */
#include "platform/ui/layout.h"

#include <algorithm>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/rect_control.h"

namespace gh {

ControlPlacement PlaceObject(const SceneObject& object) {
  if (const Canvas* canvas = object.Get<Canvas>()) return {Affine{}, kCanvasRect, canvas};
  const SceneObject* parent = object.parent();
  // Outside any canvas the root stands in for one, so rects still read sensibly.
  ControlPlacement outer = parent ? PlaceObject(*parent) : ControlPlacement{Affine{}, kCanvasRect, nullptr};

  // These defaults make an object without a RectControl coincide with its parent's rect while its
  // transform is identity.
  Vec2 anchor{0.5f, 0.5f}, pivot{0.5f, 0.5f}, size = outer.local.size();
  if (const RectControl* control = object.Get<RectControl>()) {
    anchor = control->anchor;
    pivot = control->pivot;
    size = control->size;
  }
  Vec2 anchorPoint = outer.local.PointAt(anchor);
  Affine atAnchor;
  atAnchor.tx = anchorPoint.x;
  atAnchor.ty = anchorPoint.y;
  Affine local = object.transform().LocalMatrix();
  local.tz = 0;
  // The rect is shifted so the pivot is the origin: size 100 by 40 with pivot (0, 0.5) starts at
  // (0, -20).
  return {outer.toCanvas * atAnchor * local, Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y},
          outer.canvas};
}

// All four corners are mapped, since under rotation any of them can be the extreme one.
Rect BoundsOf(const Affine& m, const Rect& local) {
  Vec2 lo = local.min(), hi = local.max();
  Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
  Vec2 mn{1e30f, 1e30f}, mx{-1e30f, -1e30f};
  for (Vec2 c : corners) {
    Vec2 p = m.Apply({c.x, c.y, 0}).xy();
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

}  // namespace gh
