/*
 * Writes small scene files into a temporary assets folder and loads them through World, at once
 * with LoadSceneNow or over several frames with LoadSceneAsync. The tests cover what a good file
 * builds, what a bad one reports, and that a refused file leaves the running scene untouched.
 * LoadSceneNow reports a refusal by throwing SceneError; an asynchronous load puts it in its error
 * field, and one requested inside a frame shows in lastLoadError. Probe, the component used
 * throughout, logs its hooks to the shared HookLog, which has to be cleared before a test counts
 * entries.
 */
#include "platform/core/scene_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/assets.h"
#include "probe.h"
#include "support/parsed_json.h"

namespace gh::test {
namespace {

namespace fs = std::filesystem;

// Gives each test an assets folder of its own and points the global asset root at it. TearDown
// puts the former root back before deleting the folder, so later tests in the process don't
// inherit a path that is gone.
class SceneFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = AssetRoot();
    // The process id keeps parallel test runs apart, and the test name keeps tests within one
    // process apart.
    root = fs::temp_directory_path() / ("gh-scenes-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root / "scenes" / "prefabs");
    SetAssetRoot(root.string());
    HookLog().clear();
  }
  void TearDown() override {
    SetAssetRoot(previousRoot);
    fs::remove_all(root);
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a load can follow.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root / "scenes" / (name + ".json")) << text;
  }
  // Loads the text as scene "Bad" in a world of its own and returns the refusal's message, or an
  // empty string if the scene loaded. Only SceneError is caught; another exception type would fail
  // the test.
  std::string LoadError(const std::string& text) {
    Write("Bad", text);
    try {
      World world;
      world.LoadSceneNow("Bad");
    } catch (const SceneError& e) {
      return e.what();
    }
    return "";
  }

  fs::path root;
  std::string previousRoot;
};

// References go both ways on purpose: First names id 2 before that object appears in the file, so
// references can't be resolved while reading straight through. "peer" leads to a component on the
// object, "other" to the object itself. The first entry leaves out its volume to show the default.
const char* kTwoObjects = R"({"objects": [
  {"id": 1, "name": "First", "tag": "T", "components": [{"type": "Probe", "value": 3, "peer": {"ref": 2},
    "entries": [{"name": "engine", "target": {"ref": 2}}, {"name": "boost", "volume": 0.5}]}]},
  {"id": 2, "name": "Second", "parent": 1, "active": false,
   "transform": {"position": [1, 2], "rotation": 45, "scale": [2, 2, 1]},
   "components": [{"type": "Probe", "other": {"ref": 1}, "points": [[0, 0], [1, 1]], "triple": [4, 5, 6]}]}
]})";

TEST_F(SceneFiles, ASceneStartsWithOneFrameOfTimeHoweverLongItsLoadTook) {
  Write("Two", kTwoObjects);
  World world;
  constexpr float kFrame = 1.0f / 60.0f;
  for (const char* when : {"the first scene", "a scene replacing another"}) {
    SCOPED_TRACE(when);
    world.LoadSceneNow("Two");
    // Half a second is passed in, yet the scene must advance by a single 1/60 s frame.
    world.Frame(0.5f);  // the frame's clock ran through the load
    EXPECT_FLOAT_EQ(world.time().unscaledDeltaTime, kFrame);
    // Holds in the second round too, although the clock had moved on by then: a load starts the
    // time again from zero.
    EXPECT_DOUBLE_EQ(world.time().time, kFrame);
    world.Frame(0.05f);
    EXPECT_FLOAT_EQ(world.time().deltaTime, 0.05f) << "the frames after it take their own time";
    world.Frame(0.5f);
    // Half a second without a load before it is an ordinary long frame, and is cut to the largest
    // step allowed.
    EXPECT_FLOAT_EQ(world.time().deltaTime, world.time().maxRealStep);
  }
}

TEST_F(SceneFiles, LoadsObjectsFieldsAndReferences) {
  Write("Two", kTwoObjects);
  World world;
  world.LoadSceneNow("Two");
  EXPECT_EQ(world.sceneName(), "Two");
  SceneObject* first = world.FindWithTag("T");
  ASSERT_NE(first, nullptr);
  SceneObject* second = world.FindByPath("First/Second");
  // Found by its path although inactive, which a search by tag would not manage.
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(first->Get<Probe>()->value, 3);
  EXPECT_EQ(first->Get<Probe>()->peer.Get(), second->Get<Probe>());
  EXPECT_EQ(second->Get<Probe>()->other, first->handle());
  EXPECT_EQ(second->Get<Probe>()->points.size(), 2u);
  EXPECT_EQ(second->Get<Probe>()->triple, (std::array<int, 3>{4, 5, 6}));
  const auto& entries = first->Get<Probe>()->entries;
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "engine");
  EXPECT_FLOAT_EQ(entries[0].volume, 0.7f);  // the default stands where the file says nothing
  EXPECT_EQ(entries[0].target, second->handle());
  EXPECT_FLOAT_EQ(entries[1].volume, 0.5f);
  EXPECT_NEAR(second->transform().localRotation(), 45, 1e-5);
  // The inactive object is created only when activated.
  EXPECT_EQ(HookLog(), std::vector<std::string>{"First:create"});
}

TEST_F(SceneFiles, ALoadedSceneStartsWithNoPhysicsTimeOwed) {
  Write("Two", kTwoObjects);
  World world;
  world.Create("Old").Add<Probe>();
  // A physics step takes 0.02 s. If these 0.019 s were carried into the new scene, the 0.015 s
  // below would bring the sum to 0.034 and cause a step.
  world.Frame(0.019f);  // time owed to the old scene, just short of a step
  world.LoadSceneNow("Two");
  // A behaviour gets no physics step before its first-frame hook. Without this frame the count
  // below would be zero for that reason alone and prove nothing about time owed.
  world.Frame(0.0f);  // the new scene's objects start
  HookLog().clear();
  world.Frame(0.015f);
  EXPECT_EQ(std::count(HookLog().begin(), HookLog().end(), "First:step"), 0);
}

TEST_F(SceneFiles, KeepAliveObjectsSurviveALoad) {
  Write("Two", kTwoObjects);
  World world;
  SceneObject& kept = world.Create("Kept");
  kept.SetKeepAlive(true);
  // A handle is kept, not a reference, because it can still be asked after the object is gone;
  // "kept" may stay a reference as its object survives.
  ObjectHandle dropped = world.Create("Dropped").handle();
  world.AttachPending();
  world.LoadSceneNow("Two");
  EXPECT_TRUE(kept.handle());
  EXPECT_FALSE(dropped);
  world.LoadSceneNow("Two");
  // Kept, First and Second: the second load replaced the pair from the first one and did not add
  // to it.
  EXPECT_EQ(world.objectCount(), 3u);

  // A survivor asked to go before the load still goes, even with no frame between.
  kept.SetName("Duplicate");
  // Remove only marks the object, which normally goes at the end of a frame. No frame runs here,
  // so the load itself has to honour the request before it picks the survivors.
  world.Remove(kept);
  world.LoadSceneNow("Two");
  EXPECT_FALSE(world.FindByPath("Duplicate"));
  EXPECT_EQ(world.objectCount(), 2u);
}

TEST_F(SceneFiles, RefusesBadFilesNamingFileObjectAndField) {
  // Each text breaks one rule, and every listed piece must occur in the message. Checking pieces
  // leaves the wording free but pins down the file, object and field; a fault inside a list entry
  // must give the whole path, as in "Probe.entries.nme".
  struct Case {
    const char* text;
    std::vector<const char*> mentions;
  } cases[] = {
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Nope"}]}]})",
       {"Bad.json", "'A'", "Nope"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "colour": 1}]}]})",
       {"'A'", "Probe.colour", "unknown field"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "other": {"ref": 9}}]}]})",
       {"'A'", "Probe.other", "no object with id 9"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "value": "x"}]}]})",
       {"'A'", "Probe.value", "expected a number"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "value": 1.5}]}]})",
       {"Probe.value", "whole number"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "peer": {"ref": 2}}]},
                       {"id": 2, "name": "B"}]})",
       {"'A'", "Probe.peer", "has no Probe"}},
      {R"({"objects": [{"id": 1, "name": "A", "parent": 5}]})", {"'A'", "parent", "no object with id 5"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "entries": [{"nme": "x"}]}]}]})",
       {"'A'", "Probe.entries.nme", "unknown field"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "triple": [1, 2]}]}]})",
       {"'A'", "Probe.triple", "an array of 3 entries"}},
      {R"({"objects": [{"id": 1, "name": "A"}, {"id": 1, "name": "B"}]})", {"'B'", "used twice"}},
      {R"({"objects": [{"id": 1, "name": "A", "colour": 3}]})", {"'A'", "unknown key 'colour'"}},
      {R"({"objects": [{"id": 1, "name": "A", "transform": {"position": [1]}}]})",
       {"'A'", "transform.position"}},
      {R"({"objects": [)", {"Bad.json", "not valid JSON"}},
      {R"([1, 2])", {"Bad.json", "objects"}},
  };
  for (const Case& c : cases) {
    std::string error = LoadError(c.text);
    // An empty message means that the broken file was accepted.
    ASSERT_FALSE(error.empty()) << c.text;
    for (const char* m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << error << "\nlacks " << m;
  }
}

// Nested("[", "1", "]", 2) gives "[[1]]". Built with loops, so a depth of 100,000 costs the test
// itself no stack.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  text += inner;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// A chain of objects, each the parent of the next.
std::string ParentChain(int length) {
  // Ids count from 0 and names follow them: ParentChain(3) gives Root, L1 and L2. An object's
  // number is therefore also its count of ancestors, and L65 is the first to have more than 64.
  std::string text = R"({"objects": [{"id": 0, "name": "Root"})";
  for (int i = 1; i < length; ++i)
    text += R"(, {"id": )" + std::to_string(i) + R"(, "name": "L)" + std::to_string(i) + R"(", "parent": )" +
            std::to_string(i - 1) + "}";
  return text + "]}";
}

// One object "A" carrying `count` probes.
std::string Components(int count) {
  // The comma goes before each entry but the first, since a trailing one would not be valid JSON.
  std::string text = R"({"objects": [{"id": 1, "name": "A", "components": [)";
  for (int i = 0; i < count; ++i) text += std::string(i ? "," : "") + R"({"type": "Probe"})";
  return text + "]}]}";
}

TEST_F(SceneFiles, RefusesHostileFilesWithAnErrorInsteadOfACrash) {
  // A template whose own field refers back to it; following the reference without noticing would
  // never end.
  std::ofstream(root / "scenes" / "prefabs" / "Loop.json")
      << R"({"objects": [{"id": 1, "name": "L", "components": [{"type": "Probe", "other": {"prefab": "Loop"}}]}]})";
  // Limits are met at different stages, and the expected pieces show which. Nesting of 100,000 is
  // refused while parsing, but 40 is within the parser's limit and reaches the check of the id.
  // Likewise 1e400 is too large for a double and fails in the parser, with only the file to name,
  // while 1e39 fits a double but not a float and is refused at its field. The text is a
  // std::string because one case has a NUL after its 15 valid characters.
  struct Case {
    std::string text;
    std::vector<const char*> mentions;
  } cases[] = {
      // An id nested 100,000 deep once overflowed the stack while its label was built.
      {R"({"objects": [{"id": )" + Nested("[", "1", "]", 100000) + "}]}", {"Bad.json", "deeper than 64"}},
      {R"({"objects": [{"id": )" + Nested("{\"a\": ", "1", "}", 100000) + "}]}", {"deeper than 64"}},
      {R"({"objects": [{"id": )" + Nested("[", "1", "]", 40) + "}]}", {"(id an array)", "whole-number"}},
      {R"({"objects": [{"id": 10000000000, "name": "A"}]})", {"'A'", "id out of range"}},
      {std::string(R"({"objects": []})") + '\0' + "garbage", {"Bad.json", "NUL byte at offset 15"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "value": 1e400}]}]})",
       {"Bad.json", "number out of range"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "points": [[1e39, 0]]}]}]})",
       {"'A'", "Probe.points", "number out of range"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "share": 2}]}]})",
       {"'A'", "Probe.share", "expected a number from 0 to 1"}},
      {R"({"objects": [{"id": 1, "name": "A", "transform": {"position": [1e6, 0]}}]})",
       {"'A'", "transform.position", "from -100000 to 100000"}},
      {R"({"objects": [{"id": 1, "name": "A", "transform": {"scale": [1, 1e30]}}]})",
       {"'A'", "transform.scale"}},
      {R"({"objects": [{"id": 1, "name": "A", "transform": {"rotation": 1e300}}]})",
       {"'A'", "transform.rotation", "out of range"}},
      {R"({"objects": [{"id": 1, "name": "A", "parent": 1}]})", {"'A'", "parent", "below it"}},
      {R"({"objects": [{"id": 1, "name": "A", "parent": 2}, {"id": 2, "name": "B", "parent": 1}]})",
       {"'B'", "parent", "below it"}},
      {ParentChain(66), {"'L65'", "more than 64 ancestors"}},
      // Refused where the chain passes the limit, not walked whole for every
      // object, nor taken down again by a recursion as deep as the chain.
      {ParentChain(50000), {"'L65'", "more than 64 ancestors"}},
      {R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "Probe", "other": {"prefab": "Loop"}}]}]})",
       {"'A'", "Probe.other", "'Loop' refers to itself"}},
      // 100,000 bodies on one object took minutes to load, each looking through all the others.
      {Components(257), {"'A'", "components", "more than 256 components on one object"}},
      {Components(100000), {"'A'", "more than 256 components on one object"}},
  };
  for (const Case& c : cases) {
    std::string error = LoadError(c.text);
    // Some of these texts are megabytes long, so only the beginning is printed.
    ASSERT_FALSE(error.empty()) << c.text.substr(0, 200);
    for (const char* m : c.mentions)
      EXPECT_NE(error.find(m), std::string::npos) << error.substr(0, 400) << "\nlacks " << m;
  }
  // Deep but sane hierarchies still load, and so do objects of many parts.
  EXPECT_EQ(LoadError(ParentChain(64)), "");
  // Exactly at the limit, where the 257 above is the first count refused.
  EXPECT_EQ(LoadError(Components(256)), "");
}

// A whole number of turns more or less changes nothing but the cost of every
// sine taken of the angle: 1e30 degrees made each physics step tens of milliseconds.
TEST_F(SceneFiles, RotationsAreReducedToLessThanATurn) {
  // The remainder keeps the sign of the angle: 450 - 360 gives 90, and -720.5 + 720 gives -0.5,
  // not 359.5. For 1e30 the expected value starts from the float 1e30f, because rounding to float
  // comes before the reduction and decides what remains.
  struct Case {
    double given;
    float loaded;
  } cases[] = {
      {45, 45}, {-90, -90}, {450, 90}, {-720.5, -0.5}, {1e30, static_cast<float>(std::fmod(1e30f, 360.0f))}};
  for (const Case& c : cases) {
    Write("Turned", R"({"objects": [{"id": 1, "name": "A", "transform": {"rotation": )" +
                        std::to_string(c.given) + "}}]}");
    World world;
    world.LoadSceneNow("Turned");
    const float rotation = world.FindByPath("A")->transform().localRotation();
    EXPECT_FLOAT_EQ(rotation, c.loaded) << c.given;
    EXPECT_LT(std::fabs(rotation), 360.0f);
  }
}

TEST_F(SceneFiles, AFileRefusedAtItsLastObjectLeavesTheRunningSceneAsItWas) {
  Write("Two", kTwoObjects);
  std::ofstream(root / "scenes" / "prefabs" / "Shot.json")
      << R"({"objects": [{"id": 1, "name": "Shot", "components": [{"type": "Probe", "value": 5}]}]})";
  // Everything is fine up to the very last field of the file: objects, a
  // template loaded for a reference, a tag, an object kept across loads.
  Write("Late", R"({"objects": [
    {"id": 1, "name": "Gun", "tag": "T", "components": [{"type": "Probe", "other": {"prefab": "Shot"}}]},
    {"id": 2, "name": "Keeper", "keepAlive": true, "components": [{"type": "Probe"}]},
    {"id": 3, "name": "Last", "parent": 1, "components": [{"type": "Probe", "value": 1},
                                                         {"type": "Probe", "share": 7}]}]})");
  World world;
  world.LoadSceneNow("Two");
  world.Frame(1.0f / 60);
  const size_t objects = world.objectCount();
  SceneObject* first = world.FindWithTag("T");
  // From here on the log may hold only what the old scene does during and after the refused loads.
  HookLog().clear();
  for (int attempt = 0; attempt < 2; ++attempt) {  // the second one from the kept copy
    try {
      world.LoadSceneNow("Late");
      ADD_FAILURE() << "the file was accepted";
    } catch (const SceneError& e) {
      const std::string what = e.what();
      for (const char* m : {"Late.json", "'Last'", "Probe.share"})
        EXPECT_NE(what.find(m), std::string::npos) << what << "\nlacks " << m;
    }
  }
  // The loading panel's load reads the file a slice per frame and refuses it
  // at the same place.
  auto load = world.LoadSceneAsync("Late");
  std::vector<float> progress;
  // Ends as soon as the load reports its error; the limit of ten keeps a load that never fails
  // from hanging the test.
  for (int i = 0; i < 10 && load->error.empty(); ++i) {
    world.Frame(1.0f / 60);
    progress.push_back(load->progress);
  }
  // A refused load never counts as done, so code that waits must look at the error as well.
  EXPECT_FALSE(load->done);
  EXPECT_NE(load->error.find("Probe.share"), std::string::npos) << load->error;
  // At least three readings are needed for the comparisons that follow.
  ASSERT_GE(progress.size(), 3u) << "the work was spread over frames";
  EXPECT_LT(progress[0], progress[1]);
  EXPECT_LT(progress[1], progress[2]);
  // One more frame gives leftovers of the refused file, such as objects waiting to be attached, a
  // chance to show up before the checks.
  world.Frame(1.0f / 60);
  EXPECT_EQ(world.objectCount(), objects);
  EXPECT_EQ(world.sceneName(), "Two");
  EXPECT_EQ(world.FindWithTag("T"), first);
  EXPECT_NE(world.FindByPath("First/Second"), nullptr);
  for (const char* path : {"Gun", "Keeper", "Prefabs", "Gun/Last"})
    EXPECT_EQ(world.FindByPath(path), nullptr) << path;
  // No hook ran for anything of the refused file; the old scene ran on.
  for (const std::string& hook : HookLog())
    EXPECT_EQ(hook.rfind("First:", 0), 0u) << hook << " ran for an object of the refused file";
  // An empty log would pass the loop above, so this makes sure that the old scene was really
  // running.
  EXPECT_NE(std::find(HookLog().begin(), HookLog().end(), "First:frame"), HookLog().end());
}

// What the old scene makes while it is being unloaded (an effect a system
// starts as the scene goes) belongs to the old scene and goes with it.
struct UnloadEffects : WorldSystem {
  // Keeps a reference to the world that owns the system, which therefore must outlive it.
  explicit UnloadEffects(World& w) : world(w) {}
  void SceneUnloading(bool) override { world.Create("Leftover"); }
  World& world;
};

TEST_F(SceneFiles, ObjectsMadeWhileTheOldSceneUnloadsGoWithIt) {
  Write("Two", kTwoObjects);
  World world;
  world.System<UnloadEffects>();
  world.LoadSceneNow("Two");
  EXPECT_EQ(world.FindByPath("Leftover"), nullptr);
  EXPECT_NE(world.FindByPath("First"), nullptr);
  // First and Second only; a third object would be a leftover that slipped into the new scene.
  EXPECT_EQ(world.objectCount(), 2u);
}

TEST_F(SceneFiles, ASceneFileChangedOnDiskIsReadAgain) {
  Write("Two", kTwoObjects);
  World world;
  world.LoadSceneNow("Two");
  EXPECT_NE(world.FindByPath("First"), nullptr);
  // Same name, new content: a copy kept by name alone would bring back First.
  Write("Two", R"({"objects": [{"id": 1, "name": "Renamed"}]})");
  world.LoadSceneNow("Two");
  EXPECT_EQ(world.FindByPath("First"), nullptr);
  EXPECT_NE(world.FindByPath("Renamed"), nullptr);
}

TEST_F(SceneFiles, ADirectoryIsNoSceneFile) {
  // On Linux a directory can be opened for reading and only the read fails, so a check of the open
  // alone would not catch this. The test therefore asks for the specific reason.
  fs::create_directories(root / "scenes" / "Folder.json");
  World world;
  try {
    world.LoadSceneNow("Folder");
    ADD_FAILURE() << "a directory loaded as a scene";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("Folder.json: cannot open the scene file: it is a directory"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(SceneFiles, ALoadThatFailsInsideAFrameLeavesTheSceneRunning) {
  fs::create_directories(root / "scenes" / "Folder.json");
  Write("Broken", R"({"objects": [{"id": 1, "components": [{"type": "Probe", "value": 1e400}]}]})");
  // Three ways to fail: a directory in place of the file, a file that does not parse, and a name
  // for which nothing was written.
  for (const char* target : {"Folder", "Broken", "Missing"}) {
    World world;
    SceneObject& old = world.Create("Old");
    old.Add<Probe>().loadOnFrame = target;
    // The load is requested by the probe during this call. There is no try block, so a SceneError
    // escaping from Frame would fail the test; the reason has to arrive through lastLoadError.
    world.Frame(1.0f / 60);
    EXPECT_TRUE(old.handle()) << target;
    EXPECT_NE(world.lastLoadError().find(target), std::string::npos) << world.lastLoadError();
    world.Frame(1.0f / 60);  // and it keeps running
    EXPECT_TRUE(old.handle()) << target;
  }
}

TEST_F(SceneFiles, AssetPathsMustStayInsideAssets) {
  // File, object label and field are what the error message is built from; the field is looked for
  // in the message below.
  LoadContext ctx{"f.json", "'A' (id 1)", "Sprite.sprite", nullptr};
  AssetPath p;
  EXPECT_NO_THROW(FieldTraits<AssetPath>::Read(ParsedJson(R"("sprites/car.svg")").root(), p, ctx));
  EXPECT_EQ(p.path, "sprites/car.svg");
  // An escaped NUL would cut the name the system opens short of what was checked.
  for (const char* bad :
       {"../secret.svg", "/etc/passwd", "sprites/../../x.svg", "a/../..\\u0000", "x\\u0000.svg"}) {
    try {
      // The doubled backslash leaves the escape for the JSON parser to turn into a NUL. A raw NUL
      // byte would be refused by the parser, before the path check under test is reached.
      FieldTraits<AssetPath>::Read(ParsedJson('"' + std::string(bad) + '"').root(), p, ctx);
      ADD_FAILURE() << bad << " was accepted";
    } catch (const SceneError& e) {
      EXPECT_NE(std::string(e.what()).find("leaves the assets folder"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find("Sprite.sprite"), std::string::npos);
    }
  }
}

TEST_F(SceneFiles, AsynchronousLoadReportsProgressThenReplacesTheScene) {
  std::string big = R"({"objects": [)";
  // Forty objects, enough for the loading to spread over more than three frames.
  for (int i = 1; i <= 40; ++i)
    big.append(i > 1 ? "," : "")
        .append(R"({"id": )")
        .append(std::to_string(i))
        .append(R"(, "name": "O)")
        .append(std::to_string(i))
        .append(R"(", "components": [{"type": "Probe"}]})");
  big += "]}";
  Write("Big", big);
  World world;
  world.Create("Old");
  world.AttachPending();
  auto load = world.LoadSceneAsync("Big");
  std::vector<float> progress;
  int frames = 0;
  // The limit of 100 frames turns a load that never finishes into a failed assertion instead of a
  // hang.
  while (!load->done && frames < 100) {
    world.Frame(1.0f / 60);
    progress.push_back(load->progress);
    ++frames;
    // The old scene has to stay whole until the very frame in which the load is done.
    if (!load->done) {
      EXPECT_NE(world.FindByPath("Old"), nullptr);
    }
  }
  ASSERT_TRUE(load->done);
  EXPECT_GT(frames, 3);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_GT(progress.front(), 0.0f);
  // Guards against progress that jumps to 1 early and then merely waits.
  EXPECT_LT(progress[progress.size() / 2], 1.0f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(world.FindByPath("Old"), nullptr);
  EXPECT_NE(world.FindByPath("O40"), nullptr);
  EXPECT_EQ(world.sceneName(), "Big");
}

TEST_F(SceneFiles, AsynchronousLoadOfABadFileKeepsTheSceneAndReportsTheError) {
  Write("Broken", R"({"objects": [{"id": 1, "components": [{"type": "Nope"}]}]})");
  World world;
  world.Create("Old");
  auto load = world.LoadSceneAsync("Broken");
  // Nothing is thrown from these frames: an asynchronous load reports its refusal through its own
  // error field, and done stays false.
  for (int i = 0; i < 10; ++i) world.Frame(1.0f / 60);
  EXPECT_FALSE(load->done);
  EXPECT_NE(load->error.find("Nope"), std::string::npos);
  EXPECT_NE(world.FindByPath("Old"), nullptr);
}

TEST_F(SceneFiles, PrefabReferencesLoadTemplatesThatCanBeCopied) {
  std::ofstream(root / "scenes" / "prefabs" / "Shot.json")
      << R"({"objects": [{"id": 1, "name": "Shot", "components": [{"type": "Probe", "value": 5}]}]})";
  Write(
      "Gun",
      R"({"objects": [{"id": 1, "name": "Gun", "components": [{"type": "Probe", "other": {"prefab": "Shot"}}]}]})");
  World world;
  world.LoadSceneNow("Gun");
  SceneObject* gun = world.FindByPath("Gun");
  SceneObject* shot = gun->Get<Probe>()->other.Get();
  ASSERT_NE(shot, nullptr);
  // A template never becomes live itself; it only serves as the source for Copy, whose result is
  // live at once.
  EXPECT_FALSE(shot->live());
  SceneObject& copy = world.Copy(*shot, {1, 2, 0}, 0);
  EXPECT_TRUE(copy.live());
  EXPECT_EQ(copy.Get<Probe>()->value, 5);

  // Templates are kept between loads while their files are unchanged; a
  // changed one is read again, and a broken one refused naming it.
  world.LoadSceneNow("Gun");
  // Looked up afresh after each load, because the load replaced Gun and the earlier pointer no
  // longer refers to a living object.
  EXPECT_EQ(world.FindByPath("Gun")->Get<Probe>()->other.Get()->Get<Probe>()->value, 5);
  std::ofstream(root / "scenes" / "prefabs" / "Shot.json")
      << R"({"objects": [{"id": 1, "name": "Shot", "components": [{"type": "Probe", "value": 17}]}]})";
  world.LoadSceneNow("Gun");
  EXPECT_EQ(world.FindByPath("Gun")->Get<Probe>()->other.Get()->Get<Probe>()->value, 17);
  // Cut off in the middle of an object, so the template's file no longer parses although Gun's own
  // file is fine.
  std::ofstream(root / "scenes" / "prefabs" / "Shot.json") << R"({"objects": [{"id": 1, "name": "Shot",)";
  try {
    world.LoadSceneNow("Gun");
    ADD_FAILURE() << "a broken template was accepted";
  } catch (const SceneError& e) {
    EXPECT_NE(std::string(e.what()).find("Shot.json"), std::string::npos) << e.what();
  }
  // The template read before, with 17, must stay usable for the running scene even though its file
  // is now broken.
  EXPECT_EQ(world.FindByPath("Gun")->Get<Probe>()->other.Get()->Get<Probe>()->value, 17)
      << "the refused load left the running scene";
}

TEST_F(SceneFiles, MethodsAreCallableByName) {
  World world;
  Probe& p = world.Create("A").Add<Probe>();
  const ComponentType& type = p.type();
  // Invoked with a JSON null where there is no argument to pass; Add takes its number from a JSON
  // value. The two calls together bring the value to 5.
  type.FindMethod("Bump")->invoke(p, JsonValue::Null());
  type.FindMethod("Add")->invoke(p, ParsedJson("4").root());
  EXPECT_EQ(p.value, 5);
  // An unknown name gives a null pointer and no exception, so callers must check before they
  // invoke.
  EXPECT_EQ(type.FindMethod("Missing"), nullptr);
}

}  // namespace
}  // namespace gh::test
