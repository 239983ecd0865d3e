#pragma once
// Draws every live canvas and its live controls over the world, and finds the
// control under a pointer. Canvases go in sorting order; within a canvas,
// controls go in hierarchy order (parents before children, later siblings on
// top). The index of controls is kept sorted and re-sorted only when it
// changes (a control added, a canvas's order changed, an object re-parented).
#include <cstdint>
#include <vector>

#include "platform/render/render_system.h"
#include "platform/ui/font_library.h"
#include "platform/ui/rect_control.h"

namespace gh {

class UiSystem : public WorldSystem, public RenderOverlay {
 public:
  // Joins the world's render system as an overlay.
  explicit UiSystem(World& world);

  void Draw(SDL_Renderer* renderer, TextureCache& textures, const Viewport& viewport) override;

  // The top-most live control under a canvas point that receives pointers
  // (the one drawn last), or null. With a finger's reach (PointerEvent), a
  // small control that takes presses is hit near it too, unless what lies
  // under the point takes presses itself; of several, the nearest.
  SceneObject* TopmostAt(Vec2 canvasPoint, float reach = 0);
  RectControl* TopmostControlAt(Vec2 canvasPoint, float reach = 0);

  // Drops every label's texture; call before destroying the renderer they were drawn with.
  void ReleaseTextures();

  // The registered controls in drawing order.
  const std::vector<RectControl*>& controls();
  FontLibrary& fonts() { return fonts_; }

  // Called by the controls and canvases themselves.
  void Add(RectControl& control);
  void Remove(RectControl& control);
  uint64_t OnCanvasCreated();

 private:
  void EnsureSorted();

  World& world_;
  std::vector<RectControl*> controls_;
  bool sorted_ = true;
  uint64_t canvasesCreated_ = 0;
  FontLibrary fonts_;
};

}  // namespace gh
