#pragma once
// A smoke effect that keeps its offset from the object tagged "SmokeSource".
#include "platform/core/world.h"

namespace gh {

class WhiteSmoke : public Behaviour {
 public:
  static void Describe(FieldBuilder<WhiteSmoke>& f);
  void OnStart() override;
  void OnFrame() override;

 private:
  ObjectHandle smokeSourceObject;
  float offsetX = 0, offsetY = 0;
};

}  // namespace gh
