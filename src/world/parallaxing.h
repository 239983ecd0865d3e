#pragma once
// Background layers that move with the camera by their depth: deeper than
// maxZ they follow it and seem far away.
#include <vector>

#include "platform/core/world.h"

namespace gh {

class Parallaxing : public Behaviour {
 public:
  std::vector<ObjectHandle> backgrounds;
  float smoothing = 1;
  float maxZ = 100;

  static void Describe(FieldBuilder<Parallaxing>& f);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  std::vector<float> parallaxScales;
  ObjectHandle cam;
  Vec3 previousCamPos;
};

}  // namespace gh
