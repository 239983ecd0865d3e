/*
 * Sets up and clears away the surroundings of a render test: a temporary asset root, a software
 * canvas and a world. Helpers write SVG files below that root and return the relative path by
 * which a sprite finds them, or add sprites and cameras to the world. A test then draws through
 * the world's render system and reads pixels back from the canvas. Textures belong to the canvas's
 * renderer, which decides the order in which things are released.
 */
#include "render_fixture.h"

#include <unistd.h>

#include <fstream>

#include "platform/core/assets.h"
#include "platform/render/camera.h"
#include "platform/render/render_system.h"

namespace gh::test {

namespace fs = std::filesystem;

void RenderFixture::SetUp() {
  // Remembered before it is replaced, because the asset root is shared by the whole process.
  previousRoot = AssetRoot();
  root = fs::temp_directory_path() / ("gh-render-" + std::to_string(::getpid()) + "-" +
                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::create_directories(root / "sprites");
  SetAssetRoot(root.string());
  canvas = std::make_unique<SoftwareCanvas>(width, height);
  // A failed assertion leaves SetUp with no world made. GoogleTest then skips the test body but
  // still runs TearDown, which copes with null pointers.
  ASSERT_TRUE(canvas->ok()) << SDL_GetError();
  world = std::make_unique<World>();
}

void RenderFixture::TearDown() {
  // The world goes before the canvas, since its render system holds textures made by the canvas's
  // renderer, and destroying that renderer frees them.
  world.reset();
  canvas.reset();
  SetAssetRoot(previousRoot);
  fs::remove_all(root);
}

void RenderFixture::UseCanvas(int w, int h) {
  // Must come before the old canvas is replaced, or the render system would keep textures of a
  // renderer that is gone.
  world->System<RenderSystem>().ReleaseTextures();
  width = w;
  height = h;
  canvas = std::make_unique<SoftwareCanvas>(width, height);
  ASSERT_TRUE(canvas->ok()) << SDL_GetError();
}

// The path must not start with a slash, because joining an absolute path would drop root. The file
// is closed when the statement ends, so it can be read at once.
void RenderFixture::WriteFile(const std::string& relative, const std::string& text) {
  fs::create_directories((root / relative).parent_path());
  std::ofstream(root / relative) << text;
}

std::string RenderFixture::WriteSvg(const std::string& name, const std::string& fill, int w, int h) {
  std::string path = "sprites/" + name + ".svg";
  WriteFile(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                      std::to_string(h) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(w) +
                      "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/></svg>\n");
  return path;
}

std::string RenderFixture::WriteSplitSvg(const std::string& name, const std::string& left,
                                         const std::string& right, int w, int h) {
  std::string path = "sprites/" + name + ".svg";
  // Pass an even w: 200 gives two halves of 100, while 201 would also give 100 and leave the last
  // column empty.
  std::string half = std::to_string(w / 2), sw = std::to_string(w), sh = std::to_string(h);
  WriteFile(path, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + sw + "\" height=\"" + sh +
                      "\"><rect x=\"0\" y=\"0\" width=\"" + half + "\" height=\"" + sh + "\" fill=\"" + left +
                      "\"/><rect x=\"" + half + "\" y=\"0\" width=\"" + half + "\" height=\"" + sh +
                      "\" fill=\"" + right + "\"/></svg>\n");
  return path;
}

SpriteRenderer& RenderFixture::AddSprite(const std::string& sprite, Vec3 position, Vec2 size) {
  SceneObject& o = world->Create("Sprite");
  o.transform().SetLocalPosition(position);
  SpriteRenderer& s = o.Add<SpriteRenderer>();
  s.sprite = {sprite};
  s.size = size;
  return s;
}

SceneObject& RenderFixture::AddCamera(float x, float y, float halfHeight, Color background) {
  SceneObject& o = world->Create("Camera");
  o.transform().SetLocalPosition({x, y, -10});
  Camera& c = o.Add<Camera>();
  c.orthographicSize = halfHeight;
  c.backgroundColor = background;
  return o;
}

void RenderFixture::Render() { world->System<RenderSystem>().Render(canvas->renderer(), width, height); }

void RenderFixture::DrawFrame() {
  world->Frame(1.0f / 60.0f);
  Render();
}

// Needs a main camera; the check only records a failure and carries on. Fractions are cut off, so
// 99.9 becomes 99.
SDL_Point RenderFixture::ScreenOf(Vec2 p) const {
  CameraView view;
  EXPECT_TRUE(world->System<RenderSystem>().MainView(view));
  SDL_FPoint s = view.ToScreen(p);
  return {static_cast<int>(s.x), static_cast<int>(s.y)};
}

::testing::AssertionResult ColorNear(SDL_Color a, SDL_Color e, int tolerance) {
  // The channels are widened to int, so a difference cannot wrap. The limit is inclusive: off by 6
  // passes at the default, 7 does not. Alpha is not compared.
  auto off = [tolerance](int x, int y) { return std::abs(x - y) > tolerance; };
  if (off(a.r, e.r) || off(a.g, e.g) || off(a.b, e.b))
    return ::testing::AssertionFailure()
           << "got rgb(" << int(a.r) << "," << int(a.g) << "," << int(a.b) << "), expected rgb(" << int(e.r)
           << "," << int(e.g) << "," << int(e.b) << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace gh::test
