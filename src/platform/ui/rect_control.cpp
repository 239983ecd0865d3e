/*
 * Registers controls with the UI system and answers bounds and hit queries from a placement
 * computed afresh on each call.
 */
#include "platform/ui/rect_control.h"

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
  // A zero determinant has no inverse, so this test must come before Inverse.
  if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;  // scaled to nothing
  Vec2 local = p.toCanvas.Inverse().Apply({canvasPoint.x, canvasPoint.y, 0}).xy();
  return p.local.Contains(local);
}

void RectControl::OnCreate() { world().System<UiSystem>().Add(*this); }

void RectControl::OnRemove() {
  // Unlike System in OnCreate, the lookup here allows for there being no UI system.
  if (UiSystem* ui = world().FindSystem<UiSystem>()) ui->Remove(*this);
  ReleaseTextures();
}

}  // namespace gh

using gh::RectControl;
GH_COMPONENT(RectControl);
