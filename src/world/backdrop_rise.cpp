/*
 * Notes the heights of camera and backdrop at start, then sets the backdrop's height from those
 * two values each frame, leaving x and z alone.
 */
#include "world/backdrop_rise.h"

#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace gh {

void BackdropRise::Describe(FieldBuilder<BackdropRise>& f) {
  f.Field("share", &BackdropRise::share)
      .State("cam", &BackdropRise::cam)
      .State("startCamY", &BackdropRise::startCamY)
      .State("startY", &BackdropRise::startY);
}

void BackdropRise::OnCreate() {
  if (Camera* main = world().System<RenderSystem>().mainCamera()) cam = main->object().handle();
}

void BackdropRise::OnStart() {
  if (SceneObject* c = cam.Get()) startCamY = c->transform().position().y;
  startY = transform().position().y;
}

void BackdropRise::OnFrame() {
  SceneObject* c = cam.Get();
  if (!c) return;
  Vec3 p = transform().position();
  // Measured from the start heights, so rounding does not build up: a camera 10 units higher lifts
  // it 9 at share 0.9.
  transform().SetPosition({p.x, startY + (c->transform().position().y - startCamY) * share, p.z});
}

GH_COMPONENT(BackdropRise);

}  // namespace gh
