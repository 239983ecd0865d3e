// Standing the car still where its springs carry it on the ground below, so
// a car put down for show (the garage's turntable) neither drops nor bounces.
#include <box2d/b2_body.h>
#include <box2d/b2_common.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <array>
#include <cmath>
#include <optional>

#include "platform/physics/circle_collider.h"
#include "platform/physics/physics_world.h"
#include "vehicle/car_controller.h"

namespace gh {

namespace {
constexpr float kRayReach = 20;  // how far above and below the car the ground is looked for

// The first fixed, solid surface a ray cast down meets.
class GroundRay final : public b2RayCastCallback {
 public:
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float fraction) override {
    if (fixture->IsSensor() || fixture->GetBody()->GetType() != b2_staticBody) return -1;
    hit = point.y;
    return fraction;  // from now on only nearer hits
  }
  std::optional<float> hit;
};

std::optional<float> GroundBelow(PhysicsWorld& physics, float x, float top, float bottom) {
  GroundRay ray;
  physics.box2d().RayCast(&ray, b2Vec2(x, top), b2Vec2(x, bottom));
  return ray.hit;
}

struct Spring {
  double k;       // stiffness, N/m
  double ax, ay;  // the anchor on the chassis, in its frame
  double wheelY;  // the wheel's centre standing on the ground
  SceneObject* wheel;
};
}  // namespace

bool CarController::PlaceAtRest() {
  RigidBody* body = rb.Get();
  if (!body || wheelType < 1 || wheelType > kWheelSets) return false;
  PhysicsWorld& physics = world().System<PhysicsWorld>();
  const int set = wheelType - 1;
  const Vec3 at = transform().position();
  const Ref<WheelJoint>* joints[4] = {&frontWheel[set], &backWheel[set], &frontWheel2[set], &backWheel2[set]};
  const std::array<ObjectHandle, 4> wheels = WheelObjects(set);
  std::array<Spring, 4> springs{};
  size_t n = 0;
  for (size_t i = 0; i < wheels.size(); ++i) {
    WheelJoint* joint = joints[i]->Get();
    SceneObject* wheel = wheels[i].Get();
    const CircleCollider* tyre = wheel ? wheel->Get<CircleCollider>() : nullptr;
    if (!joint || !tyre || !(joint->springStiffness() > 0)) continue;
    const std::optional<float> ground =
        GroundBelow(physics, at.x + joint->anchor.x, at.y + kRayReach, at.y - kRayReach);
    if (!ground) return false;
    const float radius = tyre->radius * std::fabs(wheel->transform().lossyScale().x);
    // Box2D's polygons and edges wear a skin, which resting shapes sink into by its slop.
    springs[n++] = {joint->springStiffness(), joint->anchor.x, joint->anchor.y,
                    *ground + radius + b2_polygonRadius - b2_linearSlop, wheel};
  }
  if (n == 0) return false;

  // At rest the springs carry the chassis's weight and turn it about its
  // centre of mass not at all. The chassis tilts little, so its angle is
  // taken as small: the anchor at (ax, ay) sits at height y + ay + ax * angle,
  // and its spring is squeezed by the wheel's height less that.
  //   sum k (c - y - ax angle) = weight,  sum k (c - y - ax angle)(ax - cx) = 0,  c = wheelY - ay
  const double weight = body->mass() * std::fabs(physics.gravity().y) * body->gravityScale();
  const double cx = body->centerOfMass().x;
  double a11 = 0, a12 = 0, r1 = -weight, a21 = 0, a22 = 0, r2 = 0;
  for (size_t i = 0; i < n; ++i) {
    const Spring& s = springs[i];
    const double c = s.wheelY - s.ay, arm = s.ax - cx;
    a11 += s.k, a12 += s.k * s.ax, r1 += s.k * c;
    a21 += s.k * arm, a22 += s.k * s.ax * arm, r2 += s.k * c * arm;
  }
  const double det = a11 * a22 - a12 * a21;
  double y = r1 / a11, angle = 0;  // one axle: level
  if (std::fabs(det) > 1e-9 * std::fabs(a11 * a22)) {
    y = (r1 * a22 - a12 * r2) / det;
    angle = (a11 * r2 - a21 * r1) / det;
  }

  // The chassis may tilt a few degrees over a centre of mass far ahead of
  // the middle and low down: there the small angle is refined on the exact
  // geometry, each wheel standing on the ground and pushing up through its
  // centre, until the pushes carry the weight and turn the chassis about its
  // centre of mass not at all.
  const double cy = body->centerOfMass().y;
  auto residual = [&](double yy, double a, double& lift, double& turn) {
    const double ca = std::cos(a), sa = std::sin(a);
    lift = -weight, turn = 0;
    for (size_t i = 0; i < n; ++i) {
      const Spring& s = springs[i];
      const double squeeze = (s.wheelY - (yy + s.ay * ca + s.ax * sa)) / ca;
      const double push = s.k * squeeze / ca;  // upward, through the wheel's centre
      lift += push;
      turn += push * ((s.ax - cx) * ca - (s.ay + squeeze - cy) * sa);
    }
  };
  for (int step = 0; step < 8; ++step) {
    double f1, f2, f1y, f2y, f1a, f2a;
    constexpr double h = 1e-6;
    residual(y, angle, f1, f2);
    if (std::fabs(f1) < 1e-6 * weight && std::fabs(f2) < 1e-6 * weight) break;
    residual(y + h, angle, f1y, f2y);
    residual(y, angle + h, f1a, f2a);
    const double j11 = (f1y - f1) / h, j12 = (f1a - f1) / h, j21 = (f2y - f2) / h, j22 = (f2a - f2) / h;
    const double d = j11 * j22 - j12 * j21;
    if (std::fabs(d) < 1e-12) break;
    y -= (f1 * j22 - j12 * f2) / d;
    angle -= (j11 * f2 - j21 * f1) / d;
  }

  const double cosA = std::cos(angle), sinA = std::sin(angle);
  transform().SetPosition({at.x, static_cast<float>(y), at.z});
  transform().SetRotation(static_cast<float>(angle * static_cast<double>(kRadToDeg)));
  body->SetVelocity({0, 0});
  body->SetAngularVelocity(0);
  for (size_t i = 0; i < n; ++i) {
    const Spring& s = springs[i];
    // Along the chassis's axis from the anchor to where the wheel stands.
    const double squeeze = (s.wheelY - (y + s.ay * cosA + s.ax * sinA)) / cosA;
    const double lx = s.ax, ly = s.ay + squeeze;
    const Vec3 p = s.wheel->transform().position();
    s.wheel->transform().SetPosition({static_cast<float>(at.x + lx * cosA - ly * sinA),
                                      static_cast<float>(y + lx * sinA + ly * cosA), p.z});
    if (RigidBody* tyreBody = s.wheel->Get<RigidBody>()) {
      tyreBody->SetVelocity({0, 0});
      tyreBody->SetAngularVelocity(0);
    }
  }
  return true;
}

}  // namespace gh
