// The scene loader on arbitrary text: read and check it, and when it is
// accepted, build it and run 30 frames, draw one, click every control and
// run one more. Refusing a scene with a
// scene error is the right answer; anything else escaping, a crash, a
// sanitizer report, a hang or memory running out is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_setup.h"
#include "platform/core/scene_file.h"
#include "platform/input/pointer_dispatch.h"
#include "platform/render/render_system.h"
#include "platform/render/software_canvas.h"
#include "platform/ui/rect_control.h"

using namespace gh;

namespace {
constexpr size_t kMostClicks = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  fuzz::BeforeEachInput();
  // Small, and outliving every world drawn into it.
  static SoftwareCanvas canvas(128, 72);
  std::string text(reinterpret_cast<const char*>(data), size);
  try {
    SceneData scene = ReadSceneText(text, "fuzz.json");
    World world;
    BuildScene(world, scene);
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60.0f);
    world.System<RenderSystem>().Render(canvas.renderer(), canvas.width(), canvas.height());
    // Then every control clicked, as a player or a script would between frames:
    // a handler may load a scene, restart the game or take its own object away.
    std::vector<ObjectHandle> controls;
    world.ForEachObject([&](SceneObject& o) {
      if (controls.size() < kMostClicks && o.Get<RectControl>()) controls.push_back(o.handle());
    });
    for (ObjectHandle h : controls) {
      if (SceneObject* o = h.Get()) SendPointerDown(*o, {-2, 0, 0});
      if (SceneObject* o = h.Get()) SendPointerUp(*o, {-2, 0, 0});
    }
    world.Frame(1.0f / 60.0f);
  } catch (const SceneError&) {
  }
  return 0;
}
