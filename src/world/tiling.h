#pragma once
// A background sprite that copies itself to the right or left before the view
// reaches its edge; each copy goes on tiling away from the one it came from.
#include "platform/core/world.h"

namespace gh {

class Camera;

class Tiling : public Behaviour {
 public:
  int32_t offsetX = 2;
  bool hasARightBuddy = false;
  bool hasALeftBuddy = false;
  bool reverseScale = false;

  static void Describe(FieldBuilder<Tiling>& f);
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  void MakeNewBuddy(int32_t rightOrLeft);

  float spriteWidth = 0;
  ObjectHandle cam;
  Ref<Camera> camera;  // the component on `cam`, bound with it so frames need no search
  ObjectHandle myTransform;
};

}  // namespace gh
