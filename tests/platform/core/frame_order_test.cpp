#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "probe.h"

namespace gh::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

size_t IndexOf(const std::vector<std::string>& log, const std::string& entry) {
  return static_cast<size_t>(std::find(log.begin(), log.end(), entry) - log.begin());
}

// Switches another object on or off from its own per-frame hook.
class Switcher : public Behaviour {
 public:
  ObjectHandle target;
  bool on = false;
  static void Describe(FieldBuilder<Switcher>&) {}
  void OnFrame() override {
    if (SceneObject* t = target.Get()) t->SetActive(on);
  }
};
GH_COMPONENT(Switcher);

class FrameOrder : public ::testing::Test {
 protected:
  void SetUp() override { HookLog().clear(); }
  World world;
};

TEST_F(FrameOrder, CreationPrecedesFirstFrameHooksWhichPrecedeFrameHooks) {
  world.Create("A").Add<Probe>();
  world.Create("B").Add<Probe>();
  world.Frame(0.03f);  // enough for one physics step, which comes before the first-frame hooks
  const std::vector<std::string> expected = {"A:create", "B:create", "A:start",
                                             "B:start",  "A:frame",  "B:frame"};
  EXPECT_EQ(HookLog(), expected);
  // A behaviour's first physics step follows its first-frame hook.
  HookLog().clear();
  world.Frame(0.03f);
  const std::vector<std::string> next = {"A:step", "B:step", "A:step", "B:step", "A:frame", "B:frame"};
  EXPECT_EQ(HookLog(), next);
}

// Per-frame hooks go to the behaviours live at their turn: one switched on
// by an earlier hook is still called in that frame, one switched off before
// its turn is not, and one whose turn has passed waits for the next frame.
TEST_F(FrameOrder, AnObjectSwitchedDuringTheFrameHooksIsCalledOnlyIfItsTurnIsToCome) {
  struct Case {
    bool targetFirst;
    bool switchOn;
    bool calledThisFrame;
  };
  for (Case c : {Case{false, true, true}, Case{false, false, false}, Case{true, true, false},
                 Case{true, false, true}}) {
    SCOPED_TRACE(std::string(c.targetFirst ? "target first, " : "switcher first, ") +
                 (c.switchOn ? "switched on" : "switched off"));
    World w;
    SceneObject& first = w.Create(c.targetFirst ? "T" : "S");
    SceneObject& second = w.Create(c.targetFirst ? "S" : "T");
    SceneObject& target = c.targetFirst ? first : second;
    target.Add<Probe>();
    Switcher& s = (c.targetFirst ? second : first).Add<Switcher>();
    s.target = target.handle();
    s.on = !c.switchOn;
    w.Frame(kFrame);
    s.on = c.switchOn;
    HookLog().clear();
    w.Frame(kFrame);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "T:frame"), c.calledThisFrame ? 1 : 0);
    HookLog().clear();
    w.Frame(kFrame);
    EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "T:frame"), c.switchOn ? 1 : 0);
  }
}

TEST_F(FrameOrder, InactiveObjectIsCreatedOnFirstActivation) {
  SceneObject& parent = world.Create("Parent");
  parent.SetActive(false);
  SceneObject& child = world.Create("Child", &parent);
  child.Add<Probe>();
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  EXPECT_TRUE(HookLog().empty());
  EXPECT_FALSE(child.live());

  parent.SetActive(true);
  EXPECT_EQ(HookLog(), std::vector<std::string>{"Child:create"});
  world.Frame(kFrame);
  EXPECT_EQ(HookLog().back(), "Child:frame");
  EXPECT_LT(IndexOf(HookLog(), "Child:start"), IndexOf(HookLog(), "Child:frame"));
}

TEST_F(FrameOrder, NonLiveObjectsGetNoHooksAndAreNotFoundByTag) {
  SceneObject& a = world.Create("A");
  a.SetTag("Thing");
  a.Add<Probe>();
  world.Frame(kFrame);
  EXPECT_EQ(world.FindWithTag("Thing"), &a);
  a.SetActive(false);
  HookLog().clear();
  world.Frame(kFrame);
  EXPECT_TRUE(HookLog().empty());
  EXPECT_EQ(world.FindWithTag("Thing"), nullptr);
  a.SetTag("Other");
  a.SetActive(true);
  EXPECT_EQ(world.FindWithTag("Other"), &a);
  EXPECT_EQ(world.FindWithTag("Thing"), nullptr);
}

TEST_F(FrameOrder, PhysicsStepsFollowScaledTimeAndStopAtTimeScaleZero) {
  world.Create("A").Add<Probe>();
  for (int i = 0; i < 60; ++i) world.Frame(kFrame);
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "A:step"), 50);

  HookLog().clear();
  world.SetTimeScale(0);
  int routineSteps = 0;
  world.StartRoutine(*world.FindByPath("A")->Get<Probe>(), [&] { return ++routineSteps < 100; });
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "A:step"), 0);
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "A:frame"), 10);
  EXPECT_EQ(routineSteps, 11);  // the first step runs at once, then one per frame
  EXPECT_FLOAT_EQ(world.time().deltaTime, 0.0f);
}

TEST_F(FrameOrder, RoutineEndsWithItsOwner) {
  SceneObject& a = world.Create("A");
  Probe& p = a.Add<Probe>();
  world.Frame(kFrame);
  int steps = 0;
  world.StartRoutine(p, [&] { return ++steps > 0; });
  world.Remove(a);
  world.Frame(kFrame);  // removed at the end of this frame, after its routine step
  int afterRemoval = steps;
  world.Frame(kFrame);
  EXPECT_EQ(steps, afterRemoval);
}

TEST_F(FrameOrder, RoutinesStopFromOutsideOrFromTheirOwnStep) {
  SceneObject& a = world.Create("A");
  Probe& p = a.Add<Probe>();
  world.Frame(kFrame);
  int outer = 0, inner = 0, selfStopping = 0, stoppedFromOutside = 0;
  int selfId = 0;
  int outsideId = world.StartRoutine(p, [&] { return ++stoppedFromOutside > 0; });
  selfId = world.StartRoutine(p, [&] {
    if (++selfStopping == 3) world.StopRoutine(selfId);
    return true;  // asks for more, but stopped itself
  });
  world.StartRoutine(p, [&] {
    // A routine started inside a step takes its first step at once.
    if (++outer == 2) world.StartRoutine(p, [&] { return ++inner < 4; });
    return outer < 5;
  });
  EXPECT_EQ(outer, 1);
  world.Frame(kFrame);
  EXPECT_EQ(inner, 1);
  world.StopRoutine(outsideId);
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);
  EXPECT_EQ(stoppedFromOutside, 2);  // at its start and in the first frame
  EXPECT_EQ(selfStopping, 3);
  EXPECT_EQ(outer, 5);
  EXPECT_EQ(inner, 4);
}

TEST_F(FrameOrder, CopyRemovedBeforeItsFirstFrameNeverStarts) {
  SceneObject& a = world.Create("A");
  Probe& p = a.Add<Probe>();
  world.Frame(kFrame);
  HookLog().clear();
  // Routines run after the first-frame hooks: the copy made in the routine's
  // first frame step is created but not started when it goes.
  int steps = 0;
  world.StartRoutine(p, [&] {
    if (++steps == 1) return true;  // the step taken at once, outside any frame
    world.Remove(world.Copy(a, {0, 0, 0}, 0));
    return false;
  });
  world.Frame(kFrame);
  world.Frame(kFrame);
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "A:create"), 1);  // the copy's, at once
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "A:start"), 0);
  EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(FrameOrder, ApplicationPauseReachesLiveBehaviours) {
  world.Create("A").Add<Probe>();
  SceneObject& off = world.Create("Off");
  off.Add<Probe>();
  off.SetActive(false);
  world.Frame(kFrame);
  HookLog().clear();
  world.SendApplicationPause(true);
  world.SendApplicationPause(false);
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"A:pause", "A:resume"}));
}

}  // namespace
}  // namespace gh::test
