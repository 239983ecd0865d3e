// The backdrop keeps up with the car: after a long drive every tiling layer
// still covers the camera's whole view. (Tiles placed too deep were taken for
// far-off scenery and removed as soon as the car passed them, leaving the sky
// empty on the left of the screen.)
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "binary_run.h"
#include "names/shared_names.h"

namespace gh::test {
namespace {

using nlohmann::json;

class BackdropRun : public BinaryRun {};

TEST_F(BackdropRun, EveryTilingLayerStillCoversTheViewAfterALongDrive) {
  ASSERT_EQ(Run("--headless --scene Level_01_01 --autopilot --seconds 40 --dump " + Quoted("race.json")), 0)
      << Stderr();
  const json dump = ReadDump("race.json");
  const json* camera = ObjectTagged(dump, "MainCamera");
  ASSERT_NE(camera, nullptr);
  const double cameraX = (*camera)["position"][0].get<double>();
  const double halfView = (*camera)["components"]["CameraFollow"]["cameraHalfWidth"].get<double>();
  ASSERT_GT(cameraX, 150.0) << "the car should have driven on";

  // Live tiles by layer (their parent), each as the span of x it covers.
  std::map<std::string, std::vector<std::pair<double, double>>> layers;
  for (const json& o : dump["objects"]) {
    if (o["tag"] != names::tag::kBackground || o["live"] != true || !o["components"].contains("Tiling"))
      continue;
    const std::string path = o["path"];
    const double x = o["position"][0].get<double>();
    const double half = o["components"]["Tiling"]["spriteWidth"].get<double>() / 2;
    layers[path.substr(0, path.rfind('/'))].push_back({x - half, x + half});
  }
  ASSERT_GE(layers.size(), 2u);
  for (auto& [layer, spans] : layers) {
    std::sort(spans.begin(), spans.end());
    double reached = cameraX - halfView;
    for (const auto& [from, to] : spans)
      if (from <= reached + 0.01) reached = std::max(reached, to);
    EXPECT_GE(reached, cameraX + halfView)
        << layer << " leaves the view uncovered from x " << reached << " (camera at " << cameraX << ")";
  }
}

}  // namespace
}  // namespace gh::test
