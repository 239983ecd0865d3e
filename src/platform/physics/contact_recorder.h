#pragma once
// Listens to Box2D during a step and keeps the contacts that began in it,
// with the normal impulses the solver applied to them, for delivery after the
// step (game code must not run while Box2D is stepping).
//
// Events are per collider pair: a box resting across a chain's corner touches
// two of its edges, which Box2D counts as two contacts; the game hears of one
// contact that begins when the first edge is touched and holds while any is,
// carrying the impulses of every edge touched in that first step.
#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <vector>

namespace gh {

class Collider;

struct ContactRecord {
  Collider* a = nullptr;  // null when the collider went away before delivery
  Collider* b = nullptr;
  bool trigger = false;
  int pointCount = 0;
  b2Vec2 points[2];
  float normalImpulses[2] = {0, 0};
  b2Vec2 normal;            // from a towards b
  b2Vec2 relativeVelocity;  // b minus a at the first point, before the solver
};

class ContactRecorder final : public b2ContactListener {
 public:
  // This step's begun contacts and triggers, in BeginContact order. Reused
  // from step to step so steady play allocates nothing.
  std::vector<ContactRecord> records;

  void BeginStep();
  void EndStep();

  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;
  void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

 private:
  struct Pair {
    const Collider* lo;
    const Collider* hi;
    int touching;          // Box2D contacts of this pair now touching
    uint32_t endedInStep;  // when touching fell to 0 inside a step
  };
  // A Box2D contact begun this step and the record its impulses go to.
  struct Feed {
    b2Contact* contact;  // null once Box2D ended it (it may reuse the memory)
    size_t record;
    int firstPoint;
  };

  Pair* FindPair(const Collider* lo, const Collider* hi);
  ContactRecord* FindRecord(const Collider* lo, const Collider* hi, size_t& index);

  std::vector<Pair> pairs_;  // every touching pair
  std::vector<Feed> feeds_;
  uint32_t step_ = 0;
  bool inStep_ = false;
  bool pairEnded_ = false;
};

}  // namespace gh
