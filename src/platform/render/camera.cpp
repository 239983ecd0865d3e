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

namespace {
float AspectOf(const Viewport& v) {
  return v.height > 0 ? static_cast<float>(v.width) / v.height : 16.0f / 9.0f;
}
}  // namespace

Viewport Camera::CurrentViewport() const {
  const RenderSystem* r = world().FindSystem<RenderSystem>();
  return r ? r->viewport() : Viewport{};
}

float Camera::aspect() const { return AspectOf(CurrentViewport()); }

CameraView Camera::View(const Viewport& viewport) const {
  CameraView view;
  view.position = transform().position();
  view.orthographicSize = orthographicSize > 1e-4f ? orthographicSize : 1e-4f;
  view.aspect = AspectOf(viewport);
  view.viewport = viewport;
  return view;
}

Vec2 Camera::WorldToScreen(Vec3 worldPoint) const {
  SDL_FPoint p = View(CurrentViewport()).ToScreen(worldPoint.xy());
  return {p.x, p.y};
}

Vec3 Camera::ScreenToWorld(Vec2 screenPx) const {
  Vec2 w = View(CurrentViewport()).ToWorld({screenPx.x, screenPx.y});
  return {w.x, w.y, 0};
}

}  // namespace gh
