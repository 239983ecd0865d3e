/*
 * Walks the zombie while the car is near and turns a hit into flying body parts. The contact and
 * trigger handlers only record the hit: the collided flag and, for a blast, where it came from.
 * BreakApart() then frees each part through SetActive(), and Launch() reads that record to choose
 * the part's velocity.
 */
#include "world/zombie.h"

#include <cmath>

#include "audio/audio_manager.h"
#include "names/shared_names.h"
#include "platform/input/haptics.h"
#include "platform/physics/rigid_body.h"
#include "platform/text/random.h"
#include "race/game_manager.h"
#include "world/hazard_hits.h"

namespace gh {

void Zombie::Describe(FieldBuilder<Zombie>& f) {
  DescribeBreakable(f);
  f.Field("speed", &Zombie::speed)
      .Field("secondsToCheckDistanceToCarAndDestroyZombie",
             &Zombie::secondsToCheckDistanceToCarAndDestroyZombie)
      .Field("partSpread", &Zombie::partSpread)
      .Field("blastSpeed", &Zombie::blastSpeed)
      .State("_secondsToCheckDistanceToCarAndDestroyZombie",
             &Zombie::_secondsToCheckDistanceToCarAndDestroyZombie);
}

void Zombie::OnStart() {
  _secondsToCheckDistanceToCarAndDestroyZombie = secondsToCheckDistanceToCarAndDestroyZombie;
}

void Zombie::OnPhysicsStep() {
  const float step = world().time().fixedDeltaTime;
  SceneObject* car = carObject.Get();
  if (car && DistanceBetween(*car, object()) < minDistanceToCar) {
    // The zombie's own x axis in world space, so a turned zombie walks the way it is turned. At
    // speed 5, a step of 0.02 seconds moves it 0.1 units.
    Vec2 forward = transform().Right();
    Vec3 p = transform().position();
    transform().SetPosition({p.x + forward.x * speed * step, p.y + forward.y * speed * step, p.z});
  }
  CheckLeftBehind(_secondsToCheckDistanceToCarAndDestroyZombie, secondsToCheckDistanceToCarAndDestroyZombie);
}

void Zombie::BreakApart() {
  for (const char* part :
       {names::child::kZombieHead, names::child::kZombieLeftFoot, names::child::kZombieRightFoot,
        names::child::kZombieLeftHip, names::child::kZombieRightHip, names::child::kZombieBody})
    SetActive(part);
  GameManager::zombiesHitCount += 1;
  if (AudioManager* audio = AudioManager::instance) audio->PlaySound(names::sound::kDeath);
  world().System<Haptics>().Pulse(HapticKind::Hit);
  world().Remove(object());
}

void Zombie::SetActive(const char* bodyPart) {
  SceneObject* part = ReleaseChild(object(), bodyPart);
  // A missing part is skipped, and a part without a RigidBody is freed but not launched.
  if (RigidBody* body = part ? part->Get<RigidBody>() : nullptr) Launch(*body);
}

// A zombie run down flies ahead of the bumper with the car's momentum; one
// caught in a blast is thrown away from it. Both a little scattered.
void Zombie::Launch(RigidBody& part) const {
  Vec2 v{0, 0};
  if (blasted) {
    Vec3 p = part.transform().position();
    Vec2 away{p.x - blastOrigin.x, p.y - blastOrigin.y};
    float length = std::sqrt(away.x * away.x + away.y * away.y);
    // Dividing by the length leaves only the direction: a part 3 right of and 4 above the blast
    // gets (0.6, 0.8), which blastSpeed 7 turns into (4.2, 5.6). A part exactly at the origin has
    // no direction and gets the scatter alone.
    if (length > 0) v = {away.x / length * blastSpeed, away.y / length * blastSpeed};
  } else if (SceneObject* car = carObject.Get()) {
    if (RigidBody* carBody = car->Get<RigidBody>()) v = carBody->velocity();
  }
  // With partSpread 2.5 the scatter is up to 2.5 either way in x but 0 to 2.5 in y, so it lifts
  // parts and does not push them down.
  part.SetVelocity({v.x + RandomRange(-partSpread, partSpread), v.y + RandomRange(0, partSpread)});
  part.SetAngularVelocity(RandomRange(-360, 360));
}

void Zombie::OnContactBegin(const Contact& contact) {
  if (collided) return;
  SceneObject* other = contact.otherObject.Get();
  // Wheels count for a zombie without any setting.
  if (other && IsCarCollider(*other, true)) collided = true;
}

void Zombie::OnTriggerBegin(const TriggerContact& contact) {
  SceneObject* other = contact.otherObject.Get();
  if (!other || !IsExplosion(*other)) return;
  // The first hit decides how the parts fly: a blast that follows the car's hit, or an earlier
  // blast, changes nothing.
  if (!collided) {
    Vec3 p = other->transform().position();
    blasted = true;
    blastOrigin = {p.x, p.y};
  }
  collided = true;
}

GH_COMPONENT(Zombie);
GH_COMPONENT(ZombieBodyPart);

}  // namespace gh
