/*
 * Hit-tests a control against a placement asked for afresh on each call, and keeps the control
 * listed in the world's UiSystem from creation to removal.
 */
#include "platform/ui/rect_control.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/ui_system.h"

namespace gh {

Rect RectControl::rect() const {
  ControlPlacement p = placement();
  return BoundsOf(p.toCanvas, p.local);
}

bool RectControl::Contains(Vec2 canvasPoint) const {
  ControlPlacement p = placement();
  const Affine& m = p.toCanvas;
  // A zero scale leaves the matrix without an inverse, so this test must come before Inverse().
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
  Vec2 local = p.toCanvas.Inverse().Apply({canvasPoint.x, canvasPoint.y, 0}).xy();
  return p.local.Contains(local);
}

Rect RectControl::ReachBox(float reach) const {
  Rect r = rect();
  if (reach <= 0 || !TakesPresses()) return r;
  const Vec2 c = r.center();
  // Each side grows on its own: 20 by 60 with reach 44 gives 44 by 60.
  const float w = std::max(r.width, reach), h = std::max(r.height, reach);
  return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

bool RectControl::Reaches(Vec2 canvasPoint, float reach) const {
  return Contains(canvasPoint) || (reach > 0 && ReachBox(reach).Contains(canvasPoint));
}

bool RectControl::TakesPresses() const {
  for (const auto& c : object().components())
    if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && b->TakesPresses()) return true;
  return false;
}

void RectControl::OnCreate() { world().System<UiSystem>().Add(*this); }

void RectControl::OnRemove() {
  // UiSystem holds raw pointers, so a control left listed would dangle.
  if (UiSystem* ui = world().FindSystem<UiSystem>()) ui->Remove(*this);
  ReleaseTextures();
}

}  // namespace gh

using gh::RectControl;
GH_COMPONENT(RectControl);
