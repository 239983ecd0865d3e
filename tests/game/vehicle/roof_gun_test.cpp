// The roof gun of every level's car sits on its roof, as drawn in the race:
// the gun's mount plate rests on the body's top edge with no light between
// them, and is not sunk out of sight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/support/race_fixture.h"
#include "platform/render/sprite_file.h"
#include "platform/render/sprite_renderer.h"

namespace gh::test {
namespace {

constexpr float kPixelsPerUnit = 100;  // the sprites' own scale

// A sprite rasterised at 100 pixels a unit: which of its pixels are solid.
struct Solid {
  int w = 0, h = 0;
  std::vector<char> at;
  bool operator()(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h && at[y * w + x]; }
};

Solid Rasterise(const SpriteRenderer& sprite) {
  Solid s;
  SDL_Surface* raw = LoadSpriteSurface(LookUpSprite(sprite.sprite),
                                       static_cast<int>(std::lround(sprite.size.x * kPixelsPerUnit)), 0);
  if (!raw) return s;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return s;
  s.w = rgba->w, s.h = rgba->h;
  s.at.resize(static_cast<size_t>(s.w * s.h));
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.w; ++x)
      s.at[y * s.w + x] = static_cast<const Uint8*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3] > 128;
  SDL_FreeSurface(rgba);
  return s;
}

class RoofGun : public ::testing::TestWithParam<int> {};

TEST_P(RoofGun, SitsOnTheRoof) {
  char map[16];
  std::snprintf(map, sizeof map, "Level_%02d_01", GetParam());
  FreshStoreAndSilence();
  RaceFixture race(map);
  SceneObject& car = race.carObject();
  SceneObject* gunObject = car.FindChild("Gun");
  ASSERT_NE(gunObject, nullptr);
  const SpriteRenderer* body = car.Get<SpriteRenderer>();
  const SpriteRenderer* gunSprite = gunObject->Get<SpriteRenderer>();
  ASSERT_TRUE(body && gunSprite);
  const Solid hull = Rasterise(*body), gun = Rasterise(*gunSprite);
  ASSERT_GT(hull.w, 0);
  ASSERT_GT(gun.w, 0);

  // The gun's top left corner in the body's pixels (the body is centred on the car).
  const Vec3 at = gunObject->transform().localPosition();
  const float left = static_cast<float>(hull.w) / 2 + at.x * kPixelsPerUnit - static_cast<float>(gun.w) / 2;
  const float top = static_cast<float>(hull.h) / 2 - at.y * kPixelsPerUnit - static_cast<float>(gun.h) / 2;
  // The mount plate: the columns whose lowest solid pixel is the gun's lowest row.
  std::vector<int> lowest(static_cast<size_t>(gun.w), -1);
  for (int x = 0; x < gun.w; ++x)
    for (int y = gun.h - 1; y >= 0 && lowest[x] < 0; --y)
      if (gun(x, y)) lowest[x] = y;
  const int bottom = *std::max_element(lowest.begin(), lowest.end());
  std::vector<int> gaps;  // body pixels between the plate and the roof below it, per plate column
  for (int x = 0; x < gun.w; ++x) {
    if (lowest[x] < bottom - 1) continue;
    const int column = static_cast<int>(std::floor(left + static_cast<float>(x) + 0.5f));
    int roof = 0;
    while (roof < hull.h && !hull(column, roof)) ++roof;
    gaps.push_back(roof - static_cast<int>(std::floor(top + 0.5f)) - lowest[x]);
  }
  ASSERT_GT(gaps.size(), 20u) << "no mount plate found at the gun's foot";
  std::sort(gaps.begin(), gaps.end());
  EXPECT_LE(gaps.front(), 1) << "the plate floats over the roof";
  EXPECT_GE(gaps.front(), -4) << "the plate is sunk into the roof";
  // Resting on the roof, not balanced on one point of it.
  EXPECT_LE(gaps[gaps.size() / 3], 3);
}

INSTANTIATE_TEST_SUITE_P(EveryCar, RoofGun, ::testing::Range(1, 11),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace gh::test
