#include <iostream>
#include <memory>

#include "app/run_limits.h"
#include "app/screenshot.h"
#include "app/scripted_play.h"
#include "app/session.h"
#include "platform/core/scene_file.h"
#include "platform/render/particle_simulation.h"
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
  InstallServices(world);
  InstallDesktopRunSharing([](const std::string& notice, bool failed) {
    (failed ? std::cerr : std::cout) << "gravehill: " << notice << std::endl;
  });
  ScriptedPlay play(options);
  if (!play.Start(world)) return 1;
  // Particles are only ever seen in the picture and the dump.
  world.System<ParticleSimulation>().SetWatched(!options.screenshotFile.empty() || !options.dumpFile.empty());
  while (!ReachedRunLimit(world, options, true)) {
    play.BeforeFrame(world);
    world.Frame(kHeadlessStep);
  }
  int status = 0;
  if (!options.screenshotFile.empty()) {
    canvas = std::make_unique<SoftwareCanvas>(kScreenshotWidth, kScreenshotHeight);
    if (!SaveCanvasScreenshot(world, *canvas, options.screenshotFile)) status = 1;
  }
  if (!WriteRequestedDump(world, options)) status = 1;
  return status;
}

}  // namespace gh
