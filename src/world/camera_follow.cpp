/*
 * Keeps the camera at the distance from the car that it had when the car was first found, and
 * drags a barrier along behind the view. Each physics step looks for the car until there is one,
 * then moves the camera and after it the barrier, which is placed from the camera's new position.
 */
#include "world/camera_follow.h"

#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_system.h"

namespace gh {

void CameraFollow::Describe(FieldBuilder<CameraFollow>& f) {
  f.Field("barrier", &CameraFollow::barrier)
      .State("target", &CameraFollow::target)
      .State("offsetX", &CameraFollow::offsetX)
      .State("offsetY", &CameraFollow::offsetY)
      .State("cameraHalfHeight", &CameraFollow::cameraHalfHeight)
      .State("cameraHalfWidth", &CameraFollow::cameraHalfWidth);
}

void CameraFollow::OnPhysicsStep() {
  if (!target) {
    if (SceneObject* car = world().FindWithTag(names::tag::kCar)) {
      target = car->handle();
      Vec3 cam = transform().position(), p = car->transform().position();
      offsetX = cam.x - p.x;
      offsetY = cam.y - p.y;
      if (Camera* main = world().System<RenderSystem>().mainCamera()) {
        // The orthographic size is half the view's height, so size 5 at aspect 2 gives a half
        // width of 10.
        cameraHalfHeight = main->orthographicSize;
        cameraHalfWidth = main->aspect() * cameraHalfHeight;
      }
      // What the camera leaves far behind, or sees fall far below, needs no simulation.
      world().System<PhysicsWorld>().SetFocus(object().handle());
    }
  }
  // Until the car is found the view's width is unknown, so the barrier waits too.
  if (SceneObject* car = target.Get()) {
    Vec3 p = car->transform().position();
    transform().SetPosition({p.x + offsetX, p.y + offsetY, -10});
    UpdateBarrierPosition();
  }
}

void CameraFollow::UpdateBarrierPosition() {
  SceneObject* b = barrier.Get();
  Camera* main = world().System<RenderSystem>().mainCamera();
  if (!b || !main) return;
  Vec3 c = main->transform().position();
  Vec3 pos = b->transform().position();
  // Two half widths left of centre is one half width beyond the left edge: with the camera at 50
  // and a half width of 10, the edge is at 40 and the barrier at 30.
  float candidate = c.x - 2 * cameraHalfWidth;
  // The barrier only moves right, so when the car backs up the camera follows it but the barrier
  // stays put.
  if (candidate > pos.x) pos.x = candidate;
  pos.y = c.y;
  b->transform().SetPosition(pos);
}

GH_COMPONENT(CameraFollow);

}  // namespace gh
