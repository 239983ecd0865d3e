#include "course/tunnel.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "course/python_number.h"

namespace gh::course {
namespace {

constexpr double kThickness = 3.0;  // rock over the roof at the portals
constexpr double kBulge = 4.0;      // the hill's extra height over the middle of the tunnel
constexpr double kStep = 2.0;
constexpr double kWallTile = 4.0;    // the stone blocks' tile, world units
constexpr double kShadeDepth = 3.2;  // how far down the shadow under the roof reaches
constexpr double kLampWidth = 0.9, kLampHeight = 1.5;
constexpr double kGlowSize = 7.5;
constexpr double kInside = 0.7;  // the bore's rock in its own shadow, against the hill's face

std::vector<double> Steps(double x0, double x1, double step) {
  const int n = std::max(1, static_cast<int>(std::ceil((x1 - x0) / step)));
  std::vector<double> xs;
  for (int i = 0; i <= n; ++i) xs.push_back(x0 + (x1 - x0) * i / n);
  return xs;
}

std::vector<Point> Rounded(const std::vector<Point>& points) {
  std::vector<Point> out;
  for (const Point& p : points) out.push_back({Round(p.x, 3), Round(p.y, 3)});
  return out;
}

JsonOut Sprite(const char* sprite, double width, double height) {
  return Component("SpriteRenderer")
      .Set("sprite", sprite)
      .Set("size", JsonOut::Reals({width, height}))
      .Set("sortingOrder", -2);
}

}  // namespace

std::string Darker(const std::string& colour, double k) {
  std::string out = "#";
  for (size_t i : {1u, 3u, 5u}) {
    const long channel = std::strtol(colour.substr(i, 2).c_str(), nullptr, 16);
    char hex[16];
    std::snprintf(hex, sizeof hex, "%02llx",
                  static_cast<long long>(RoundWhole(static_cast<double>(channel) * k)));
    out += hex;
  }
  return out;
}

int AddTunnel(SceneWriter& scene, int parent, double x0, double x1, double roadY, const GroundLook& rock,
              int index) {
  const double roof = roadY + kTunnelClearance;
  std::vector<Point> top;
  for (double x : Steps(x0, x1, kStep)) {
    const double t = (x - x0) / (x1 - x0);
    top.push_back({x, roof + kThickness + kBulge * std::sin(M_PI * t)});
  }
  const int holder = scene.Add(NewObject("Tunnel_" + std::to_string(index)).Parent(parent));
  // The hill behind: from the road before the portal up over the slab and down again.
  std::vector<Point> flank = {{x0 - kTunnelFlank, roadY},
                              {x0 - kTunnelFlank / 2, roadY + kTunnelClearance * 0.7}};
  flank.insert(flank.end(), top.begin(), top.end());
  flank.push_back({x1 + kTunnelFlank / 2, roadY + kTunnelClearance * 0.7});
  flank.push_back({x1 + kTunnelFlank, roadY});
  scene.Add(NewObject("Hill")
                .Parent(holder)
                .At({0, 0, 0.8})
                .Components({GroundRenderer(Rounded(flank), JsonOut::Real(Round(roadY - 2, 3)), rock, -3)}));
  const int bore =
      scene.Add(NewObject("Bore")
                    .Parent(holder)
                    .At({0, 0, 0.6})
                    .Components({Component("TerrainRenderer")
                                     .Set("points", JsonOut::Points(Rounded({{x0, roof}, {x1, roof}})))
                                     .Set("bottom", Round(roadY - 2, 3))
                                     .Set("fillColor", Darker(rock.fill, kInside))
                                     .Set("fillSprite", "sprites/tunnel_wall.svg")
                                     .Set("fillTileSize", JsonOut::Reals({kWallTile, kWallTile}))
                                     .Set("outlineColor", "#07050a")
                                     .Set("outlineWidth", 0.1)
                                     .Set("sortingOrder", -2)}));
  // In front of the wall: the shadow under the roof, one row of its tile
  // from the roof down, then each lamp's light and the lamp.
  scene.Add(
      NewObject("Shade")
          .Parent(bore)
          .At({0, Round(roof - kShadeDepth, 3), -0.05})
          .Components({Component("TerrainRenderer")
                           .Set("points", JsonOut::Points(Rounded({{x0, kShadeDepth}, {x1, kShadeDepth}})))
                           .Set("bottom", 0)
                           .Set("fillColor", "#00000000")
                           .Set("fillSprite", "sprites/tunnel_shade.svg")
                           .Set("fillTileSize", JsonOut::Reals({kShadeDepth, kShadeDepth}))
                           .Set("outlineWidth", 0)
                           .Set("sortingOrder", -2)}));
  // Equal bays between the portals, none longer than a bay, a lamp in each.
  const int bays = std::max(1, static_cast<int>(std::ceil((x1 - x0) / kTunnelBay)));
  const double width = (x1 - x0) / bays;
  for (int i = 0; i < bays; ++i) {
    const double x = Round(x0 + width * i + width / 2, 3);
    const double bulb = Round(roof - kLampHeight * 0.62, 3);
    scene.Add(NewObject("LampLight_" + std::to_string(i))
                  .Parent(bore)
                  .At({x, bulb, -0.1})
                  .Components({Sprite("sprites/lamp_glow.svg", kGlowSize, kGlowSize)}));
    scene.Add(NewObject("Lamp_" + std::to_string(i))
                  .Parent(bore)
                  .At({x, Round(roof - kLampHeight / 2, 3), -0.15})
                  .Components({Sprite("sprites/tunnel_lamp.svg", kLampWidth, kLampHeight)}));
  }
  // Left to right along the underside: solid below it, where the car drives.
  scene.Add(NewObject("Roof").Parent(holder).Components(
      {Component("ChainCollider")
           .Set("points", JsonOut::Points(Rounded({{x0, roof}, {x1, roof}})))
           .Set("friction", 0.6),
       Component("Roof")}));
  // Round the outside from the far portal's foot: up, back over the top, down the near portal.
  std::vector<Point> walls = {{x1, roof}};
  walls.insert(walls.end(), top.rbegin(), top.rend());
  walls.push_back({x0, roof});
  scene.Add(NewObject("Rock").Parent(holder).Components(
      {Component("ChainCollider").Set("points", JsonOut::Points(Rounded(walls))).Set("friction", 0.8),
       GroundRenderer(Rounded(top), JsonOut::Real(Round(roof, 3)), rock, 5), Component("Tunnel")}));
  return holder;
}

}  // namespace gh::course
