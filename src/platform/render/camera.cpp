#include "platform/render/camera.h"

#include "platform/core/world.h"

namespace gh {

GH_COMPONENT(Camera);

void Camera::Describe(FieldBuilder<Camera>& b) {
  b.Field("orthographicSize", &Camera::orthographicSize).Field("backgroundColor", &Camera::backgroundColor);
}

void Camera::OnCreate() { world().System<RenderSystem>().AddCamera(this); }

void Camera::OnRemove() {
  if (auto* r = world().FindSystem<RenderSystem>()) r->RemoveCamera(this);
}

float Camera::aspect() const {
  const RenderSystem* r = world().FindSystem<RenderSystem>();
  Viewport v = r ? r->viewport() : Viewport{};
  return v.height > 0 ? static_cast<float>(v.width) / v.height : 16.0f / 9.0f;
}

CameraView Camera::View(const Viewport& viewport) const {
  CameraView view;
  view.position = transform().position();
  view.orthographicSize = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  view.aspect = viewport.height > 0 ? static_cast<float>(viewport.width) / viewport.height : 16.0f / 9.0f;
  view.viewport = viewport;
  return view;
}

Vec2 Camera::WorldToScreen(Vec3 worldPoint) const {
  const RenderSystem* r = world().FindSystem<RenderSystem>();
  SDL_FPoint p = View(r ? r->viewport() : Viewport{}).ToScreen(worldPoint.xy());
  return {p.x, p.y};
}

Vec3 Camera::ScreenToWorld(Vec2 screenPx) const {
  const RenderSystem* r = world().FindSystem<RenderSystem>();
  Vec2 w = View(r ? r->viewport() : Viewport{}).ToWorld({screenPx.x, screenPx.y});
  return {w.x, w.y, 0};
}

}  // namespace gh
