// The scene loader on arbitrary text: read and check it, and when it is
// accepted, build it and run 30 frames, then draw one. Refusing a scene with a
// scene error is the right answer; anything else escaping, a crash, a
// sanitizer report, a hang or memory running out is a finding.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "fuzz_setup.h"
#include "platform/core/scene_file.h"
#include "platform/render/render_system.h"
#include "platform/render/software_canvas.h"

using namespace gh;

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
  } catch (const SceneError&) {
  }
  return 0;
}
