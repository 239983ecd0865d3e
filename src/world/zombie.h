#pragma once
// A zombie on the course: walks along its own x axis while the car is near,
// falls apart into its six body parts a moment after the car or an explosion
// hits it, and leaves the scene once the car has left it far behind.
#include "platform/core/world.h"
#include "platform/physics/contact.h"
#include "platform/physics/rigid_body.h"

namespace gh {

class Zombie : public Behaviour {
 public:
  float speed = 5;
  float minDistanceToCar = 70;
  float secondsToCheckDistanceToCarAndDestroyZombie = 1;
  float offset = 30;
  float collisionSplitTime = 0.3f;
  // How the parts fly when it breaks apart: the car's velocity (or a push
  // away from the blast) plus up to this much scatter, in units per second.
  float partSpread = 2.5f;
  float blastSpeed = 7;

  static void Describe(FieldBuilder<Zombie>& f);
  void OnStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnContactBegin(const Contact& contact) override;
  void OnTriggerBegin(const TriggerContact& contact) override;

  bool hit() const { return collided; }

 private:
  void BreakApart();
  void SetActive(const char* bodyPart);
  void Launch(RigidBody& part) const;

  ObjectHandle carObject;
  bool collided = false;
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
