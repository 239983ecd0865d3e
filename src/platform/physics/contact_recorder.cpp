#include "platform/physics/contact_recorder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <functional>

namespace gh {

namespace {

constexpr uint32_t kNever = UINT32_MAX;

Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// Adds the contact's manifold points to the record, up to two.
void AddPoints(b2Contact* contact, ContactRecord& r) {
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  if (r.pointCount == 0) r.normal = wm.normal;
  for (int i = 0; i < contact->GetManifold()->pointCount && r.pointCount < 2; ++i)
    r.points[r.pointCount++] = wm.points[i];
}

void Order(const Collider*& lo, const Collider*& hi) {
  if (std::less<const Collider*>()(hi, lo)) std::swap(lo, hi);
}

}  // namespace

void ContactRecorder::BeginStep() {
  ++step_;
  if (step_ == kNever) step_ = 0;
  inStep_ = true;
  records.clear();
  feeds_.clear();
}

void ContactRecorder::EndStep() {
  inStep_ = false;
  feeds_.clear();
  if (pairEnded_) std::erase_if(pairs_, [](const Pair& p) { return p.touching == 0; });
  pairEnded_ = false;
}

ContactRecorder::Pair* ContactRecorder::FindPair(const Collider* lo, const Collider* hi) {
  for (Pair& p : pairs_)
    if (p.lo == lo && p.hi == hi) return &p;
  return nullptr;
}

ContactRecord* ContactRecorder::FindRecord(const Collider* lo, const Collider* hi, size_t& index) {
  for (index = 0; index < records.size(); ++index) {
    const Collider* a = records[index].a;
    const Collider* b = records[index].b;
    Order(a, b);
    if (a == lo && b == hi) return &records[index];
  }
  return nullptr;
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* a = ColliderOf(fa);
  Collider* b = ColliderOf(fb);
  if (!a || !b) return;  // a fixture made outside the bridge
  const Collider* lo = a;
  const Collider* hi = b;
  Order(lo, hi);
  Pair* pair = FindPair(lo, hi);
  if (!pair) {
    pairs_.push_back({lo, hi, 0, kNever});
    pair = &pairs_.back();
  }
  // Touching again within the step it stopped (a wheel passing from one
  // chain edge to the next) continues the same contact.
  bool continuing = pair->touching > 0 || pair->endedInStep == step_;
  ++pair->touching;
  if (!inStep_) return;

  size_t index = 0;
  if (continuing) {
    // Joins the event of a pair that began in this very step.
    if (ContactRecord* r = FindRecord(lo, hi, index)) {
      feeds_.push_back({contact, index, r->pointCount});
      if (!r->trigger) AddPoints(contact, *r);
    }
    return;
  }
  ContactRecord r;
  r.a = a;
  r.b = b;
  r.trigger = fa->IsSensor() || fb->IsSensor();
  if (!r.trigger) {
    AddPoints(contact, r);
    b2Vec2 p = r.pointCount > 0 ? r.points[0] : fb->GetBody()->GetWorldCenter();
    r.relativeVelocity =
        fb->GetBody()->GetLinearVelocityFromWorldPoint(p) - fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
  }
  records.push_back(r);
  feeds_.push_back({contact, records.size() - 1, 0});
}

void ContactRecorder::EndContact(b2Contact* contact) {
  for (Feed& f : feeds_)
    if (f.contact == contact) f.contact = nullptr;
  const Collider* lo = ColliderOf(contact->GetFixtureA());
  const Collider* hi = ColliderOf(contact->GetFixtureB());
  if (!lo || !hi) return;
  Order(lo, hi);
  Pair* pair = FindPair(lo, hi);
  if (!pair || --pair->touching > 0) return;
  if (inStep_) {
    pair->endedInStep = step_;
    pairEnded_ = true;
  } else {
    // Fixtures go away between steps (a collider removed or deactivated).
    *pair = pairs_.back();
    pairs_.pop_back();
  }
}

void ContactRecorder::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) {
  for (const Feed& f : feeds_) {
    if (f.contact != contact) continue;
    // The solver (and the time-of-impact solver) may report a contact more
    // than once per step: the impulses add up. A third point's share goes
    // to the second so the total stays whole.
    ContactRecord& r = records[f.record];
    for (int i = 0; i < impulse->count; ++i)
      r.normalImpulses[std::min(f.firstPoint + i, 1)] += impulse->normalImpulses[i];
    return;
  }
}

}  // namespace gh
