// A tunnel's inside is drawn: a stone wall in the level's rock colour behind
// the car, the shadow under the roof and a lamp in every bay, all between the
// portals and under the roof, with their art in the assets.
#include "course/tunnel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/parsed_json.h"

namespace gh::course {
namespace {

constexpr double kGlowOverRoof =
    3.5;  // a lamp's light is drawn round its bulb; the rock in front hides what reaches over

struct Drawn {
  const JsonValue* object;
  const JsonValue* art;  // its SpriteRenderer or TerrainRenderer
};

std::vector<Drawn> DrawnOf(const JsonDocument& doc, const std::string& prefix = "") {
  std::vector<Drawn> out;
  for (const JsonValue& o : doc["objects"].array()) {
    if (o["name"].get<std::string>().rfind(prefix, 0) != 0) continue;
    for (const JsonValue& c : o["components"].array()) {
      const std::string type = c["type"].get<std::string>();
      if (type == "SpriteRenderer" || type == "TerrainRenderer") out.push_back({&o, &c});
    }
  }
  return out;
}

TEST(Tunnel, ItsInsideIsALitStoneWallUnderTheRoof) {
  const double road = 2.0, roof = road + kTunnelClearance;
  const GroundLook rock;  // the first level's
  for (auto [x0, x1] : {std::pair{700.0, 712.0}, {1378.0, 1458.0}, {910.0, 991.0}}) {
    SCOPED_TRACE(x0);
    SceneWriter scene;
    AddTunnel(scene, scene.Add(NewObject("Terrain")), x0, x1, road, rock);
    const JsonDocument doc = test::ParsedJson(scene.DocumentText());

    const std::vector<Drawn> bore = DrawnOf(doc, "Bore");
    ASSERT_EQ(bore.size(), 1u);
    EXPECT_EQ((*bore[0].art)["fillColor"].get<std::string>(), "#1d1420");  // the rock, in its own shadow

    const std::vector<Drawn> shade = DrawnOf(doc, "Shade");
    ASSERT_EQ(shade.size(), 1u);
    const JsonValue& points = (*shade[0].art)["points"];
    EXPECT_NEAR((*shade[0].object)["transform"]["position"][1].get<double>() + points[0][1].get<double>(),
                roof, 1e-3);
    EXPECT_EQ(points[0][0].get<double>(), x0);
    EXPECT_EQ(points[1][0].get<double>(), x1);

    std::vector<double> lamps;
    for (const Drawn& d : DrawnOf(doc, "Lamp_"))
      lamps.push_back((*d.object)["transform"]["position"][0].get<double>());
    ASSERT_FALSE(lamps.empty());
    std::sort(lamps.begin(), lamps.end());
    double last = x0;
    for (double x : lamps) {
      EXPECT_LE(x - last, kTunnelBay);  // a lamp at least every bay, the portals' too
      last = x;
    }
    EXPECT_LE(x1 - last, kTunnelBay);
    for (auto [prefix, over] : {std::pair{"LampLight_", kGlowOverRoof}, {"Lamp_", 1e-6}}) {
      for (const Drawn& d : DrawnOf(doc, prefix)) {
        const double x = (*d.object)["transform"]["position"][0].get<double>();
        const double y = (*d.object)["transform"]["position"][1].get<double>();
        EXPECT_TRUE(x0 <= x && x <= x1) << prefix << x;
        EXPECT_LE(y + (*d.art)["size"][1].get<double>() / 2, roof + over) << prefix;
        EXPECT_LT((*d.art)["sortingOrder"].get<int>(), 4) << prefix;  // behind the car
      }
    }
    for (const Drawn& d : DrawnOf(doc)) {
      for (const char* key : {"sprite", "fillSprite"}) {
        if (!d.art->contains(key)) continue;
        const std::string path = (*d.art)[key].get<std::string>();
        EXPECT_TRUE(std::filesystem::is_regular_file(std::string(GH_SOURCE_DIR) + "/assets/" + path)) << path;
      }
    }
  }
}

}  // namespace
}  // namespace gh::course
