// The names the generator and the game share come from one file, but a
// generator that writes a name of its own (a literal, a typo) would still
// leave the game looking for nothing: every race scene the build made, with
// the shell it fires, carries each tag the game looks up, the scenes name
// every child the game finds by name, and the dashboard's needles rest where
// the game turns them from.
#include "names/shared_names.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "garage/catalogue.h"

namespace gh::test {
namespace {

nlohmann::json SceneFile(const std::string& name) {
  std::ifstream file(GH_ASSETS_DIR "/scenes/" + name + ".json");
  return nlohmann::json::parse(file);
}

std::set<std::string> Tags(const nlohmann::json& scene, std::set<std::string> tags = {}) {
  for (const auto& o : scene["objects"])
    if (o.contains("tag")) tags.insert(o["tag"].get<std::string>());
  return tags;
}

TEST(SharedNames, EveryRaceSceneCarriesEachTagTheGameLooksUp) {
  // The roof gun's shell, and the explosion in it, come from a template.
  const std::set<std::string> shell = Tags(SceneFile("prefabs/Bullet"));
  for (const std::string& map : MapList()) {
    SCOPED_TRACE(map);
    const std::set<std::string> tags = Tags(SceneFile(map), shell);
    for (const char* tag : names::kAllTags) EXPECT_TRUE(tags.count(tag)) << "no object tagged " << tag;
  }
}

TEST(SharedNames, TheScenesNameEveryChildTheGameFindsByName) {
  std::set<std::string> objectNames;
  for (const std::string& name : {std::string("Garage"), MapList()[0]}) {
    const nlohmann::json scene = SceneFile(name);
    for (const auto& o : scene["objects"]) objectNames.insert(o["name"].get<std::string>());
  }
  for (const char* child : names::kAllChildren)
    EXPECT_TRUE(objectNames.count(child)) << "no object named " << child;
}

TEST(SharedNames, TheNeedlesRestWhereTheGameTurnsThemFrom) {
  const std::map<std::string, float> rest = {{names::tag::kSpeedPointer, names::needle::kSpeedRestDegrees},
                                             {names::tag::kFuelPointer, names::needle::kTankRestDegrees},
                                             {names::tag::kBoostPointer, names::needle::kTankRestDegrees}};
  int found = 0;
  const nlohmann::json scene = SceneFile(MapList()[0]);
  for (const auto& o : scene["objects"]) {
    auto it = o.contains("tag") ? rest.find(o["tag"].get<std::string>()) : rest.end();
    if (it == rest.end()) continue;
    EXPECT_EQ(o["transform"]["rotation"].get<float>(), it->second) << it->first;
    ++found;
  }
  EXPECT_EQ(found, 3);
}

}  // namespace
}  // namespace gh::test
