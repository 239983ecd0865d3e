#pragma once
// A breakable obstacle (a box, an iron stick): splits into its numbered parts
// a moment after the car or an explosion hits it, and leaves the scene once
// the car has left it far behind. Wheels break it only where it asks for that.
#include "platform/physics/contact.h"
#include "platform/render/particle_system.h"
#include "world/breakable.h"

namespace gh {

class DestroyableObject : public Breakable {
 public:
  float secondsToCheckDistanceToCarAndDestroyObject = 1;
  int32_t partCount = 1;
  bool wheelCollide = false;
  // Optional: a burst of splinters let go at the split.
  Ref<ParticleSystem> splinters;
  int32_t splinterCount = 24;

  static void Describe(FieldBuilder<DestroyableObject>& f);
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;
  void OnTriggerBegin(const TriggerContact& contact) override;

 private:
  void BreakApart() override;  // splits into its parts
  void ScatterSplinters();

  float _secondsToCheckDistanceToCarAndDestroyObject = 0;
};

// A part of a split obstacle: removes itself 5 seconds after it first appears.
class DestroyableObjectPart : public Behaviour {
 public:
  static constexpr float kLifetime = 5;
  static void Describe(FieldBuilder<DestroyableObjectPart>&) {}
  void OnStart() override { world().Remove(object(), kLifetime); }
};

}  // namespace gh
