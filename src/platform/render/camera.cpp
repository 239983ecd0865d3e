/*
 * Registers the camera with the render system and converts points between world and screen. Each
 * conversion builds a new CameraView, so it uses the current transform, size and viewport.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace gh {

GH_COMPONENT(Camera);

void Camera::Describe(FieldBuilder<Camera>& b) {
  b.Field("orthographicSize", &Camera::orthographicSize).Within(kMinOrthographicSize, kMaxCoordinate);
  b.Field("backgroundColor", &Camera::backgroundColor);
}

void Camera::OnCreate() { world().System<RenderSystem>().AddCamera(this); }

void Camera::OnRemove() {
  if (auto* r = world().FindSystem<RenderSystem>()) r->RemoveCamera(this);
}

namespace {
float AspectOf(const Viewport& v) {
  // A viewport without height would divide by zero, so it counts as 16:9.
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
  view.orthographicSize = std::clamp(orthographicSize, kMinOrthographicSize, kMaxCoordinate);
  // std::clamp returns NaN unchanged, because both of its comparisons are false, so that case
  // needs its own fallback.
  if (std::isnan(orthographicSize)) view.orthographicSize = 10;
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
  // The result lies on the z = 0 plane, whatever the camera's own z.
  return {w.x, w.y, 0};
}

}  // namespace gh
