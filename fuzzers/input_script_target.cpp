// The input-script reader on arbitrary text: parse it and, when it is taken,
// replay it against a small scene of buttons for up to ten seconds. A refusal
// naming the file is the right answer for a bad script.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/input_script.h"
#include "fuzz_setup.h"
#include "platform/core/scene_file.h"

using namespace gh;

namespace {

const char* const kButtons = R"({"objects": [
  {"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
  {"id": 2, "name": "PauseButton", "tag": "PauseButton", "parent": 1, "components": [
    {"type": "ImageControl", "size": [120, 120]},
    {"type": "Button", "onClick": [
      {"target": {"ref": 3}, "component": "TextLabel", "method": "SetText", "argument": "paused"}]}]},
  {"id": 3, "name": "Label", "parent": 1, "components": [{"type": "TextLabel", "text": "go"}]},
  {"id": 4, "name": "GasButton", "tag": "GasButton", "parent": 1, "components": [
    {"type": "ImageControl", "size": [200, 200]}, {"type": "Button"}]}
]})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  fuzz::BeforeEachInput();
  static const SceneData buttons = ReadSceneText(kButtons, "buttons.json");
  InputScript script;
  try {
    script = InputScript::Parse(std::string(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const std::runtime_error&) {
    return 0;
  }
  World world;
  BuildScene(world, buttons);
  for (int frame = 0; frame < 600 && !script.finished(); ++frame) {
    script.DeliverDue(world);
    world.Frame(1.0f / 60.0f);
  }
  return 0;
}
