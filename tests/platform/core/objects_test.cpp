/*
 * Checks how a world keeps its objects: removal, weak handles, copying, parenting and the active
 * state. Removal is only asked for at first and takes effect when a frame ends, so the tests run a
 * frame before they look for the result. Handles and references are kept across that point to show
 * that they turn empty instead of pointing at a dead object. The transform tests read world poses
 * after each change, where a stale cached pose would show.
 */
#include <gtest/gtest.h>

#include "probe.h"

namespace gh::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Objects, RemovalHappensAtFrameEndAndEmptiesWeakReferences) {
  World world;
  SceneObject& parent = world.Create("Parent");
  SceneObject& child = world.Create("Child", &parent);
  child.Add<Probe>();
  // Taken while the objects exist; plain C++ references to them would dangle after the removal.
  Ref<Probe> probe = child.GetRef<Probe>();
  ObjectHandle parentHandle = parent.handle(), childHandle = child.handle();
  world.Frame(kFrame);

  world.Remove(parent);
  EXPECT_TRUE(parentHandle);  // still there until the frame ends
  world.Frame(kFrame);
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(childHandle);  // children go with their parent
  EXPECT_EQ(probe.Get(), nullptr);
  EXPECT_EQ(world.objectCount(), 0u);

  // A new object in the freed slot is not reachable through the old handle.
  world.Create("Again");
  // Two objects went and two come, so if freed slots are used again, both old handles get the
  // chance to match a new object wrongly.
  world.Create("Again2");
  EXPECT_FALSE(parentHandle);
  EXPECT_FALSE(childHandle);
}

TEST(Objects, RemovingRootsInAnyOrderKeepsTheRestInCreationOrder) {
  World world;
  std::vector<ObjectHandle> roots;
  // Handles rather than references, since the test removes these objects one by one and still
  // looks up the others.
  for (const char* name : {"R0", "R1", "R2", "R3", "R4"}) roots.push_back(world.Create(name).handle());
  world.Create("Kid", roots[4].Get());
  world.Frame(kFrame);
  // Lists the names in the order the world visits its objects, which is what the test compares.
  auto names = [&world] {
    std::vector<std::string> out;
    world.ForEachObject([&out](SceneObject& o) { out.push_back(o.name()); });
    return out;
  };

  // Both removals wait for the same frame end. The root asked for first comes later in the list,
  // so taking one out must not upset the place of the other.
  world.Remove(*roots[4].Get());  // the last root, with its child
  world.Remove(*roots[1].Get());  // one in the middle
  world.Frame(kFrame);
  EXPECT_EQ(names(), (std::vector<std::string>{"R0", "R2", "R3"}));

  SceneObject& late = world.Create("Late");
  world.Create("LateKid", &late);  // made under a parent: never a root
  world.Frame(kFrame);
  // R3 now stands just before Late, so Late has to move up while its child stays out of the root
  // list.
  world.Remove(*roots[3].Get());
  world.Frame(kFrame);
  EXPECT_EQ(names(), (std::vector<std::string>{"R0", "R2", "Late", "LateKid"}));
  EXPECT_EQ(world.FindByPath("Late/LateKid"), late.FindChild("LateKid"));
  EXPECT_EQ(world.FindByPath("LateKid"), nullptr);
  EXPECT_EQ(world.objectCount(), 4u);
}

TEST(Objects, DelayedRemovalCountsScaledTime) {
  World world;
  ObjectHandle h = world.Create("Doomed").handle();
  world.Frame(kFrame);
  world.Remove(*h.Get(), 0.5f);
  // 20 frames of 1/60 s make 0.33 s, short of the 0.5 s delay.
  for (int i = 0; i < 20; ++i) world.Frame(kFrame);
  EXPECT_TRUE(h);  // 0.33 s passed
  world.SetTimeScale(0);
  for (int i = 0; i < 100; ++i) world.Frame(kFrame);
  EXPECT_TRUE(h);  // time stands still
  world.SetTimeScale(1);
  // 12 more frames add 0.2 s, for 0.53 s in all. The 100 frames at time scale 0 add nothing.
  for (int i = 0; i < 12; ++i) world.Frame(kFrame);
  EXPECT_FALSE(h);
}

TEST(Objects, CopyRemapsReferencesInsideTheTree) {
  World world;
  SceneObject& outside = world.Create("Outside");
  SceneObject& root = world.Create("Root");
  root.transform().SetLocalScale({2, 2, 1});
  SceneObject& child = world.Create("Child", &root);
  child.transform().SetLocalPosition({1, 0, 0});
  Probe& rootProbe = root.Add<Probe>();
  Probe& childProbe = child.Add<Probe>();
  rootProbe.value = 7;
  // Points inside the tree, so the copy must point at its own child. The reference to Outside
  // below leaves the tree and must stay as it is.
  rootProbe.peer = child.GetRef<Probe>();
  rootProbe.other = outside.handle();
  childProbe.other = root.handle();
  world.Frame(kFrame);
  HookLog().clear();

  // The copy keeps the root's scale of 2. Its child goes from (1, 0) to (2, 0), turns to (0, 2)
  // and lands at (10, 7).
  SceneObject& copy = world.Copy(root, {10, 5, 0}, 90);
  // Creation hooks run before Copy returns, without waiting for a frame.
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Root:create", "Child:create"}));
  SceneObject* copyChild = copy.FindChild("Child");
  ASSERT_NE(copyChild, nullptr);
  Probe* copyProbe = copy.Get<Probe>();
  EXPECT_EQ(copyProbe->value, 7);
  EXPECT_EQ(copyProbe->peer.Get(), copyChild->Get<Probe>());
  EXPECT_EQ(copyProbe->other, outside.handle());
  EXPECT_EQ(copyChild->Get<Probe>()->other, copy.handle());
  Vec3 p = copyChild->transform().position();
  EXPECT_NEAR(p.x, 10, 1e-5);
  EXPECT_NEAR(p.y, 7, 1e-5);  // (1,0) scaled by 2 and turned by 90 degrees
  EXPECT_NE(&copy, &root);
}

TEST(Objects, ReparentingKeepsWorldPose) {
  World world;
  SceneObject& a = world.Create("A");
  a.transform().SetPose({3, 4, 1}, 30);
  a.transform().SetLocalScale({2, 2, 1});
  SceneObject& b = world.Create("B");
  b.transform().SetPose({1, 1, 0}, 10);
  // To stay at (1, 1) with rotation 10 and scale 1 under a parent turned by 30 and scaled by 2, B
  // needs local rotation -20, scale 0.5 and a position near (-1.62, -0.80).
  b.transform().SetParent(&a.transform());
  EXPECT_NEAR(b.transform().position().x, 1, 1e-5);
  EXPECT_NEAR(b.transform().position().y, 1, 1e-5);
  EXPECT_NEAR(b.transform().rotation(), 10, 1e-4);
  EXPECT_NEAR(b.transform().lossyScale().x, 1, 1e-5);
  EXPECT_EQ(world.FindByPath("A/B"), &b);
  b.transform().SetParent(nullptr);
  EXPECT_EQ(world.FindByPath("B"), &b);
  EXPECT_NEAR(b.transform().position().x, 1, 1e-5);
}

TEST(Objects, WorldPoseFollowsEveryAncestorChange) {
  World world;
  SceneObject& a = world.Create("A");
  SceneObject& b = world.Create("B", &a);
  SceneObject& c = world.Create("C", &b);
  c.transform().SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(c.transform().position().x, 1, 1e-6);  // read once, so the world pose is cached
  // A is two levels above C, so the change must reach past B to the pose cached in C.
  a.transform().SetPosition({10, 0, 0});
  EXPECT_NEAR(c.transform().position().x, 11, 1e-5);
  // C's offset of (1, 0) from B turns to (0, 1), which puts C at (10, 1); doubling A's scale then
  // moves it to (10, 2).
  b.transform().SetLocalRotation(90);
  EXPECT_NEAR(c.transform().position().x, 10, 1e-5);
  EXPECT_NEAR(c.transform().position().y, 1, 1e-5);
  a.transform().SetLocalScale({2, 2, 1});
  EXPECT_NEAR(c.transform().position().y, 2, 1e-5);
  c.transform().SetParent(&a.transform());
  EXPECT_NEAR(c.transform().position().y, 2, 1e-5);  // re-parenting keeps the world pose
  b.transform().SetLocalPosition({0, 5, 0});
  EXPECT_NEAR(c.transform().position().y, 2, 1e-5);  // no longer below B
}

TEST(Objects, LiveFollowsAncestors) {
  World world;
  SceneObject& a = world.Create("A");
  SceneObject& b = world.Create("B", &a);
  SceneObject& c = world.Create("C", &b);
  // Makes the new objects live without running a frame.
  world.AttachPending();
  EXPECT_TRUE(c.live());
  a.SetActive(false);
  EXPECT_FALSE(c.live());
  EXPECT_TRUE(c.activeSelf());
  // C is switched off while its ancestor is off too. Switching A back on revives B, but C's own
  // flag still holds it back.
  c.SetActive(false);
  a.SetActive(true);
  EXPECT_TRUE(b.live());
  EXPECT_FALSE(c.live());
}

}  // namespace
}  // namespace gh::test
