#pragma once
// What every collider shares: surface settings, which body its shapes belong
// to, and building its Box2D fixtures from its object's pose and scale.
//
// A collider's shapes go on the RigidBody of its own object or, failing that,
// of the nearest ancestor; with no RigidBody above it, the collider gets a
// static body of its own at its object's pose. Shapes are built in the body's
// frame from the collider object's pose relative to the body object and the
// world scale; a degenerate shape (scale 0, no area) leaves the body without it.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/physics/physics_limits.h"
#include "platform/physics/shape_frame.h"

class b2Body;
struct b2BodyDef;
class b2Fixture;
class b2Shape;

namespace gh {

class PhysicsWorld;
class RigidBody;
struct BodyLink;

class Collider : public Component {
 public:
  Vec2 offset;
  float friction = 0.4f;
  float bounciness = 0;  // Box2D restitution
  bool isTrigger = false;
  float density = 1;  // only shares the body's mass out between its colliders, by area
  // Colliders that share a negative group never touch each other (display
  // models standing in one place); 0 or a positive group changes nothing.
  int16_t collisionGroup = 0;
  // Layers as bits: two colliders touch only when each one's touchesLayers
  // holds a layer of the other. By default every collider is on layer 1 and
  // touches every layer.
  uint16_t collisionLayers = 1;
  uint16_t touchesLayers = 0xFFFF;

  Collider();
  ~Collider() override;

  // The RigidBody whose body holds this collider's shapes; null for a collider
  // with a static body of its own (or one not in the physics world yet).
  RigidBody* attachedRigidBody() const;
  // The object owning the body: the RigidBody's object, or this collider's own.
  SceneObject& bodyObject() const;
  b2Body* body() const;
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  // Builds the shapes again after fields were changed at run time. Contacts
  // restart, so touching colliders see a new contact-begin event.
  void Rebuild();

  void OnCreate() override;
  void OnLiveChanged(bool live) override;
  void OnRemove() override;

 protected:
  template <class C>
  static void DescribeCollider(FieldBuilder<C>& b) {
    b.Field("offset", &Collider::offset)
        .Within(-kMaxCoordinate, kMaxCoordinate)
        .Field("friction", &Collider::friction)
        .Within(0, kMaxFriction)
        .Field("bounciness", &Collider::bounciness)
        .Within(0, 1)
        .Field("isTrigger", &Collider::isTrigger)
        .Field("density", &Collider::density)
        .Within(0, kMaxDensity)
        .Field("collisionGroup", &Collider::collisionGroup)
        .Field("collisionLayers", &Collider::collisionLayers)
        .Field("touchesLayers", &Collider::touchesLayers);
  }
  // Makes this collider's shapes in the body's frame and adds each through AddFixture.
  virtual void CreateShapes(const ShapeFrame& frame) = 0;
  void AddFixture(const b2Shape& shape);

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  void Attach();
  void Detach();
  void Rehome() {
    Detach();
    Attach();
  }
  void BuildFixtures();
  void DestroyFixtures();
  void UpdateBodyMass() const;
  bool OnBodyObject() const;
  bool WantsFixtures() const;
  ShapeFrame CurrentFrame() const;
  void ForgetBody();  // the body went away under us
  void RemakeOwnBody(bool enabled);
  b2BodyDef OwnBodyDef(bool enabled) const;  // a lone collider's static body comes back
  bool warnedOutOfReach_ = false;

  PhysicsWorld* physics_ = nullptr;
  BodyLink* link_ = nullptr;
  std::unique_ptr<BodyLink> ownLink_;  // a lone collider's static body
  std::vector<b2Fixture*> fixtures_;
  ShapeFrame frame_;  // what the fixtures were built with
};

}  // namespace gh
