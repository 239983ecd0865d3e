#pragma once
// The race camera: follows the car at the offset it had when the car was
// found, and pushes the barrier behind the view along to the right.
#include "platform/render/camera.h"

namespace gh {

class CameraFollow : public Behaviour {
 public:
  ObjectHandle barrier;

  static void Describe(FieldBuilder<CameraFollow>& f);
  void OnPhysicsStep() override;

 private:
  void UpdateBarrierPosition();

  ObjectHandle target;
  float offsetX = 0, offsetY = 0;
  float cameraHalfHeight = 0, cameraHalfWidth = 0;
};

}  // namespace gh
