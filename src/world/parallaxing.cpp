#include "world/parallaxing.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace gh {

namespace {
constexpr float kEasingStep = 1.0f / 60;
}  // namespace

void Parallaxing::Describe(FieldBuilder<Parallaxing>& f) {
  f.Field("backgrounds", &Parallaxing::backgrounds)
      .Field("smoothing", &Parallaxing::smoothing)
      .Field("maxZ", &Parallaxing::maxZ)
      .State("parallaxScales", &Parallaxing::parallaxScales)
      .State("cam", &Parallaxing::cam)
      .State("previousCamPos", &Parallaxing::previousCamPos);
}

void Parallaxing::OnCreate() {
  if (Camera* main = world().System<RenderSystem>().mainCamera()) cam = main->object().handle();
}

void Parallaxing::OnStart() {
  if (SceneObject* c = cam.Get()) previousCamPos = c->transform().position();
  parallaxScales.clear();
  for (ObjectHandle layer : backgrounds) {
    SceneObject* o = layer.Get();
    // A layer at z 100.5 with maxZ 100 gets 0.5. A missing layer still gets an entry, which keeps
    // the indices in step.
    parallaxScales.push_back(o ? o->transform().position().z - maxZ : 0);
  }
}

void Parallaxing::OnFrame() {
  SceneObject* c = cam.Get();
  if (!c) return;
  Vec3 camPos = c->transform().position();
  // The easing share is taken per camera move as it would be at 60 frames a
  // second. Taken per frame step, a slow frame both moves the camera further
  // and eases more of that move, so below 60 frames a second the layers ran
  // ahead of the camera (and lagged above it).
  float t = std::clamp(smoothing * world().time().timeScale * kEasingStep, 0.0f, 1.0f);
  for (size_t i = 0; i < backgrounds.size() && i < parallaxScales.size(); ++i) {
    SceneObject* layer = backgrounds[i].Get();
    if (!layer) continue;
    float parallax = (camPos.x - previousCamPos.x) * parallaxScales[i];
    Vec3 pos = layer->transform().position();
    Vec3 target{pos.x + parallax, pos.y, pos.z};
    layer->transform().SetPosition(pos + (target - pos) * t);
  }
  previousCamPos = camPos;
}

GH_COMPONENT(Parallaxing);

}  // namespace gh
