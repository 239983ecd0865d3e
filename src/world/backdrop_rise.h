#pragma once
// Lifts the backdrop with the camera as the course climbs and dips, so hills
// and sky stay in view over the highest crests and the deepest ravines. The
// parallax layers hang below it and keep their own (horizontal) drift; a share
// under 1 lets the backdrop lag a little, which reads as distance.
#include "platform/core/world.h"

namespace gh {

class BackdropRise : public Behaviour {
 public:
  float share = 0.9f;  // of the camera's rise and fall since the first frame

  static void Describe(FieldBuilder<BackdropRise>& f);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  ObjectHandle cam;
  float startCamY = 0;
  float startY = 0;
};

}  // namespace gh
