#pragma once
// What a zombie and a breakable obstacle share: each finds the car by its tag,
// breaks apart `collisionSplitTime` seconds of game time after the car or an
// explosion hits it, and leaves the scene once the car has left it far behind
// (checked every period of its own countdown).
#include "platform/core/world.h"

namespace gh {

class Breakable : public Behaviour {
 public:
  // Finds the car, then counts the split delay down once hit.
  void OnFrame() override;
  bool hit() const { return collided; }

  float minDistanceToCar = 70;
  float offset = 30;
  float collisionSplitTime = 0.3f;

 protected:
  // The fields every breakable declares, by the names its scenes give them.
  template <class C>
  static void DescribeBreakable(FieldBuilder<C>& f) {
    f.Field("minDistanceToCar", &Breakable::minDistanceToCar)
        .Field("offset", &Breakable::offset)
        .Field("collisionSplitTime", &Breakable::collisionSplitTime)
        .State("carObject", &Breakable::carObject)
        .State("collided", &Breakable::collided);
  }
  // One physics step of the far-behind check: counts `countdown` down by the
  // step and, once below 0, removes the object when the car is farther than
  // minDistanceToCar + offset and past it, and reloads the countdown from
  // `period`. Nothing is checked before the car is found.
  void CheckLeftBehind(float& countdown, float period);
  // The split itself, once the delay has run out.
  virtual void BreakApart() = 0;

  ObjectHandle carObject;
  bool collided = false;
};

}  // namespace gh
