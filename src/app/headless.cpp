#include <iostream>

#include "app/input_script.h"
#include "app/session.h"
#include "platform/core/scene_file.h"

namespace gh {

namespace {
constexpr float kHeadlessStep = 1.0f / 60.0f;

// Game time stands still while paused, so a paused run also ends once its
// real time reaches the limit.
bool ShouldStop(const World& world, const Options& o) {
  const Time& t = world.time();
  if (o.frames && t.sceneFrame >= *o.frames) return true;
  if (o.seconds) {
    if (t.time >= *o.seconds - 1e-9) return true;
    if (t.timeScale == 0 && t.realTime >= *o.seconds) return true;
  }
  return !o.frames && !o.seconds && t.sceneFrame >= 600;
}
}  // namespace

int RunHeadless(const Options& options) {
  World world;
  InputScript script;
  try {
    if (!options.inputFile.empty()) script = InputScript::Load(options.inputFile);
    world.LoadSceneNow(StartScene(options));
  } catch (const std::exception& e) {
    std::cerr << "gravehill: " << e.what() << "\n";
    return 1;
  }
  while (!ShouldStop(world, options)) {
    script.DeliverDue(world);
    world.Frame(kHeadlessStep);
  }
  if (!options.dumpFile.empty() && !WriteDump(world, options.dumpFile)) {
    std::cerr << "gravehill: cannot write the dump to " << options.dumpFile << "\n";
    return 1;
  }
  return 0;
}

}  // namespace gh
