/*
 * Samples the race car once per physics step, passes the sample to a StuntDetector and presents
 * what a landing earned. OnPhysicsStep builds the sample from the chassis and wheel bodies, and
 * Land turns the result into rows on the panel and entries in the current RaceTally. Land also
 * sets `shownFor_`, which OnFrame counts down to hide the panel. OnStart copies the thresholds
 * into the detector, so later changes to those fields do not reach it.
 */
#include "race/stunt_tracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "garage/records_texts.h"
#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/physics/rigid_body.h"
#include "platform/text/language.h"
#include "platform/text/number_format.h"
#include "race/game_manager.h"
#include "race/race_tally.h"
#include "vehicle/car_controller.h"

namespace gh {

namespace {
// Whether a body of the car touches anything but the car itself.
bool Touches(const b2Body* body, const std::array<const b2Body*, 5>& own) {
  // A wheel without a body counts as not touching.
  if (!body) return false;
  for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
    const b2Contact* c = e->contact;
    // Box2D lists a contact as soon as the bounding boxes overlap, so IsTouching is needed for
    // real contact. Sensors have no solid surface to land on.
    if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) continue;
    // Contact between the car's own parts must not count, or a wheel rubbing the chassis would
    // keep the car from ever being airborne.
    if (std::find(own.begin(), own.end(), e->other) == own.end()) return true;
  }
  return false;
}

std::string StuntFigure(const Stunt& s) {
  switch (s.kind) {
    case StuntKind::Flip:
      return std::string("x").append(std::to_string(static_cast<int>(s.figure)));
    case StuntKind::AirTime:
      return FormatNumber(s.figure, "0.0") + " s";
    case StuntKind::LongJump:
      // Only the caption loses the fraction: a jump of 47.9 shows "47 m" while the tally keeps
      // 47.9.
      return std::to_string(static_cast<int>(std::floor(s.figure))) + " m";
  }
  return {};
}

const char* StuntCaption(const Stunt& s, const StuntTexts& texts) {
  switch (s.kind) {
    case StuntKind::Flip:
      // Three or more turns share the double flip's caption; the figure beside it, such as "x3",
      // tells them apart.
      return s.figure >= 2 ? texts.doubleFlip : texts.flip;
    case StuntKind::AirTime:
      return texts.airTime;
    case StuntKind::LongJump:
      return texts.longJump;
  }
  return "";
}
}  // namespace

void StuntTracker::Describe(FieldBuilder<StuntTracker>& f) {
  f.Field("panel", &StuntTracker::panel)
      .Field("rows", &StuntTracker::rows)
      .Field("captions", &StuntTracker::captions)
      .Field("figures", &StuntTracker::figures)
      .Field("showSeconds", &StuntTracker::showSeconds)
      .Field("airTimeSeconds", &StuntTracker::airTimeSeconds)
      .Field("longJumpMetres", &StuntTracker::longJumpMetres)
      .State("shownFor", &StuntTracker::shownFor_);
}

void StuntTracker::OnStart() {
  detector_.airTimeSeconds = airTimeSeconds;
  detector_.longJumpMetres = longJumpMetres;
  if (SceneObject* p = panel.Get()) p->SetActive(false);
}

bool StuntTracker::FindRace() {
  if (race_) return true;
  if (SceneObject* gm = world().FindWithTag(names::tag::kRaceController)) race_ = gm->GetRef<GameManager>();
  return static_cast<bool>(race_);
}

void StuntTracker::OnPhysicsStep() {
  if (!FindRace()) return;
  GameManager& race = *race_.Get();
  CarController* car = race.car();
  // Sampling goes on after the finish, so a jump still in the air at that moment can land and
  // count.
  if (!car || (!race.IsGameStarted() && !race.IsGameFinished())) return;
  RigidBody* chassis = car->rb.Get();
  if (!chassis || !chassis->body()) return;
  // Slot 0 is the chassis and 1 to 4 are the wheels; slots not filled below stay null.
  std::array<const b2Body*, 5> own{chassis->body()};
  const std::array<ObjectHandle, 4> wheels = car->ShownWheels();
  for (size_t i = 0; i < wheels.size(); ++i)
    if (SceneObject* w = wheels[i].Get())
      if (RigidBody* body = w->Get<RigidBody>()) own[i + 1] = body->body();
  StuntSample sample;
  sample.seconds = world().time().fixedDeltaTime;
  sample.rotation = chassis->object().transform().rotation();
  sample.x = chassis->object().transform().position().x;
  sample.bodyTouching = Touches(own[0], own);
  for (size_t i = 1; i < own.size() && !sample.wheelsTouching; ++i)
    sample.wheelsTouching = Touches(own[i], own);
  // The detector needs steps on the ground as well as in the air, since it finds take-off and
  // landing by the change between them. With its default tolerance of 60 degrees, a turn of 310
  // gives floor(370 / 360) = 1 flip.
  const StuntLanding landing = detector_.Step(sample);
  // Land shows the panel even for an empty landing, so a plain touchdown must stop here.
  if (landing.count > 0) Land(landing);
}

void StuntTracker::Land(const StuntLanding& landing) {
  RaceTally& tally = RaceTally::Current();
  const StuntTexts& texts = StuntCaptions(DeviceLanguage());
  // Runs over every row, not just the filled ones, to hide those left from an earlier landing with
  // more stunts.
  for (size_t i = 0; i < kRows; ++i) {
    const bool shown = i < landing.count;
    if (SceneObject* row = rows[i].Get()) row->SetActive(shown);
    if (!shown) continue;
    const Stunt& s = landing.stunts[i];
    SetLabelText(captions[i], StuntCaption(s, texts));
    SetLabelText(figures[i], StuntFigure(s));
    if (s.kind == StuntKind::Flip) {
      const auto turns = static_cast<int32_t>(s.figure);
      // Turns add up over the race while the best jump is a maximum: landings of 1 and 2 turns
      // give 3 flips and a best of 2.
      tally.flips += turns;
      tally.mostFlipsInOneJump = std::max(tally.mostFlipsInOneJump, turns);
    } else if (s.kind == StuntKind::AirTime) {
      tally.longestAirSeconds = std::max(tally.longestAirSeconds, s.figure);
    } else {
      tally.longestJumpMetres = std::max(tally.longestJumpMetres, s.figure);
    }
  }
  if (SceneObject* p = panel.Get()) p->SetActive(true);
  // A landing while the panel is up replaces its rows and restarts the full time.
  shownFor_ = showSeconds;
}

void StuntTracker::OnFrame() {
  // Leaves early once the time has run out, so the panel is switched off once per showing.
  if (shownFor_ <= 0) return;
  shownFor_ -= world().time().unscaledDeltaTime;
  if (shownFor_ <= 0)
    if (SceneObject* p = panel.Get()) p->SetActive(false);
}

GH_COMPONENT(StuntTracker);

}  // namespace gh
