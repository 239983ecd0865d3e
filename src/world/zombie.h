#pragma once
// A zombie on the course: walks along its own x axis while the car is near,
// falls apart into its six body parts a moment after the car or an explosion
// hits it, and leaves the scene once the car has left it far behind.
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"
#include "world/breakable.h"

namespace gh {

class Zombie : public Breakable {
 public:
  float speed = 5;
  float secondsToCheckDistanceToCarAndDestroyZombie = 1;
  // How the parts fly when it breaks apart: the car's velocity (or a push
  // away from the blast) plus up to this much scatter, in units per second.
  float partSpread = 2.5f;
  float blastSpeed = 7;

  static void Describe(FieldBuilder<Zombie>& f);
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;
  void OnTriggerBegin(const TriggerContact& contact) override;

 private:
  void BreakApart() override;
  void SetActive(const char* bodyPart);
  void Launch(RigidBody& part) const;

  // Where the first blast came from, when an explosion and not the car hit it.
  bool blasted = false;
  Vec2 blastOrigin;
  float _secondsToCheckDistanceToCarAndDestroyZombie = 0;
};

// A body part: removes itself 10 seconds after it first appears.
class ZombieBodyPart : public Behaviour {
 public:
  static constexpr float kLifetime = 10;
  static void Describe(FieldBuilder<ZombieBodyPart>&) {}
  void OnStart() override { world().Remove(object(), kLifetime); }
};

}  // namespace gh
