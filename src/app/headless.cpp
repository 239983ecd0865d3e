#include <iostream>
#include <memory>

#include "app/input_script.h"
#include "app/run_limits.h"
#include "app/screenshot.h"
#include "app/session.h"
#include "controls/autopilot.h"
#include "platform/core/scene_file.h"
#include "platform/render/software_canvas.h"

namespace gh {

namespace {
constexpr float kHeadlessStep = 1.0f / 60.0f;
constexpr int kScreenshotWidth = 1280, kScreenshotHeight = 720;
}  // namespace

int RunHeadless(const Options& options) {
  // Only a screenshot draws, once, after the last frame. The canvas is
  // declared first so the world's textures go before its renderer.
  std::unique_ptr<SoftwareCanvas> canvas;
  World world;
  InputScript script;
  Autopilot pilot;
  try {
    if (!options.inputFile.empty()) script = InputScript::Load(options.inputFile);
    world.LoadSceneNow(StartScene(options));
  } catch (const std::exception& e) {
    std::cerr << "gravehill: " << e.what() << "\n";
    return 1;
  }
  while (!ReachedRunLimit(world, options, true)) {
    script.DeliverDue(world);
    if (options.autopilot) pilot.Drive(world);
    world.Frame(kHeadlessStep);
  }
  int status = 0;
  if (!options.screenshotFile.empty()) {
    canvas = std::make_unique<SoftwareCanvas>(kScreenshotWidth, kScreenshotHeight);
    if (!SaveCanvasScreenshot(world, *canvas, options.screenshotFile)) status = 1;
  }
  if (!options.dumpFile.empty() && !WriteDump(world, options.dumpFile)) {
    std::cerr << "gravehill: cannot write the dump to " << options.dumpFile << "\n";
    status = 1;
  }
  return status;
}

}  // namespace gh
