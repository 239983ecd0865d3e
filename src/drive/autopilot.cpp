#include "drive/autopilot.h"

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cmath>

#include "controls/hold_button.h"
#include "names/shared_names.h"
#include "platform/core/steady_math.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "race/game_manager.h"
#include "vehicle/car_controller.h"
#include "world/terrain_markers.h"

namespace gh {

namespace {
constexpr float kGroundClearance = 1.9f;  // chassis centre above the ground when on its wheels
constexpr float kGroundTolerance = 22.0f;
constexpr float kAirTolerance = 10.0f;
constexpr float kLookAhead = 0.35f;  // seconds of rotation the tilt decision anticipates
constexpr float kShotRange = 22.0f;

float Wrap(float degrees) {
  while (degrees > 180) degrees -= 360;
  while (degrees < -180) degrees += 360;
  return degrees;
}

// The nearest terrain below a point, ignoring everything but marked terrain.
class TerrainRay : public b2RayCastCallback {
 public:
  explicit TerrainRay(Autopilot::TerrainVerdict& last) : last_(last) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    auto* collider = reinterpret_cast<Collider*>(fixture->GetUserData().pointer);
    if (!collider) return -1;
    if (!IsTerrain(collider->object())) return -1;
    hit = true;
    hitPoint = point;
    hitNormal = normal;
    return fraction;
  }
  bool hit = false;
  b2Vec2 hitPoint, hitNormal;

 private:
  // Decided again only for another object, or one that gained a component.
  bool IsTerrain(const SceneObject& o) {
    if (!(o.handle() == last_.object) || o.components().size() != last_.components) {
      last_ = {o.handle(), o.components().size(), o.Get<Ground>() || o.Get<Bridge>()};
    }
    return last_.terrain;
  }
  Autopilot::TerrainVerdict& last_;
};

}  // namespace

bool Autopilot::GroundBelow(World& world, Vec2 from, float depth, b2Vec2& point, b2Vec2& normal) {
  PhysicsWorld* physics = world.FindSystem<PhysicsWorld>();
  if (!physics) return false;
  TerrainRay ray(lastHit_);
  physics->box2d().RayCast(&ray, b2Vec2(from.x, from.y), b2Vec2(from.x, from.y - depth));
  point = ray.hitPoint;
  normal = ray.hitNormal;
  return ray.hit;
}

void Autopilot::Hold(World& world, Held& control, bool down) {
  if (control.down == down) return;
  SceneObject* target = world.FindWithTag(control.tag);
  if (!target) {
    control.down = false;
    return;
  }
  PointerEvent e{-3, 0, 0};
  if (down)
    SendPointerDown(*target, e);
  else
    SendPointerUp(*target, e);
  control.down = down;
}

void Autopilot::ReleaseAll(World& world) {
  for (Held* h : {&gas_, &boost_, &up_, &down_}) Hold(world, *h, false);
}

void Autopilot::Drive(World& world) {
  SceneObject* carObject = world.FindWithTag(names::tag::kCar);
  CarController* car = car_.Of(carObject);
  GameManager* gm = gm_.Of(world.FindWithTag(names::tag::kRaceController));
  if (!car || !gm || !gm->IsGameStarted()) {
    ReleaseAll(world);
    return;
  }
  // The race pauses on its own (PauseCar) and releases the buttons: follow it.
  for (Held* h : {&gas_, &boost_, &up_, &down_})
    if (HoldButton* b = h->button.Of(world.FindWithTag(h->tag)); b && !b->buttonPressed) h->down = false;

  Vec3 p = carObject->transform().position();
  b2Vec2 point, normal;
  bool ground = GroundBelow(world, {p.x, p.y}, 60, point, normal);
  reading_.groundAngle = ground ? SteadyAtan2(-normal.x, normal.y) * kRadToDeg : 0;
  reading_.height = ground ? p.y - point.y : 60;
  reading_.onGround = ground && reading_.height < kGroundClearance + 0.6f;

  bool canDrive = !car->outOfService() && !car->isFinished();
  // On its roof the wheels only spin: let the pedal go, as a player would.
  Hold(world, gas_, canDrive && !car->ChassisUpsideDown());

  // Tilt toward the slope under the car, anticipating the spin.
  float angularVelocity = 0;
  if (RigidBody* body = body_.Of(carObject)) angularVelocity = body->angularVelocity();
  float error = Wrap(carObject->transform().rotation() - reading_.groundAngle) + angularVelocity * kLookAhead;
  float tolerance = reading_.onGround ? kGroundTolerance : kAirTolerance;
  Hold(world, down_, canDrive && error > tolerance);
  Hold(world, up_, canDrive && error < -tolerance);

  // Boost on climbs while boost is left.
  bool climbing = reading_.onGround && reading_.groundAngle > 8;
  Hold(world, boost_, canDrive && climbing && car->boostVolume > 0);

  // Fire at a zombie ahead within range.
  if (car->currentBullet > 0 && world.time().time >= nextShot_) {
    world.FindAllWithTag(names::tag::kZombie, zombies_);
    for (SceneObject* z : zombies_) {
      float dx = z->transform().position().x - p.x;
      if (dx > 4 && dx < kShotRange) {
        if (SceneObject* gun = world.FindWithTag(names::tag::kGunButton)) {
          PointerEvent e{-3, 0, 0};
          SendPointerDown(*gun, e);
          SendPointerUp(*gun, e);
        }
        nextShot_ = world.time().time + 1.0;
        break;
      }
    }
  }
}

}  // namespace gh
