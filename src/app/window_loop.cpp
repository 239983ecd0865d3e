#include "app/window_loop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/pause_tracker.h"
#include "app/run_limits.h"
#include "app/screenshot.h"
#include "app/scripted_play.h"
#include "app/session.h"
#include "platform/core/assets.h"
#include "platform/input/input_router.h"
#include "platform/render/render_system.h"
#include "world/camera_shake.h"

namespace gh {

namespace {

constexpr int kStartWidth = 1280, kStartHeight = 720;
constexpr Uint32 kFrameMsWithoutVsync = 16;

// The window and its renderer. Declared before the world in RunWindow so the
// world's textures go before the renderer that made them.
struct Display {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool vsync = false;

  ~Display() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
  }

  bool Open(bool fullscreen) {
    // Gamepads are welcome but not required.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::cerr << "gravehill: cannot start the video: " << SDL_GetError() << "\n";
      return false;
    }
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window = SDL_CreateWindow("Gravehill", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartWidth,
                              kStartHeight, flags);
    if (!window) {
      std::cerr << "gravehill: cannot open the window: " << SDL_GetError() << "\n";
      return false;
    }
    SetIcon();
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      std::cerr << "gravehill: cannot draw in the window: " << SDL_GetError() << "\n";
      return false;
    }
    SDL_RendererInfo info;
    vsync = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
    return true;
  }

  // The window's icon; a missing or unreadable file leaves the system's default.
  void SetIcon() {
    std::optional<std::string> path = ResolveAsset("sprites/icon.svg");
    SDL_Surface* icon = path ? IMG_Load(path->c_str()) : nullptr;
    if (!icon) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }

  void ToggleFullscreen() {
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  bool minimised() const { return SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED; }
};

bool IsFullscreenKey(const SDL_Event& e) {
  return e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11;
}

}  // namespace

int RunWindow(const Options& options) {
  Display display;
  if (!display.Open(options.fullscreen)) return 1;
  CameraShake::AllowInThisRun(true);  // a window shows it; headless runs stay steady

  World world;
  InstallServices(world);
  ScriptedPlay play(options);
  if (!play.Start(world)) return 1;
  RenderSystem& render = world.System<RenderSystem>();
  InputRouter router(world);
  PauseTracker pause;
  int status = 0;

  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  bool closed = false;
  while (!closed) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(display.renderer, &w, &h);
    render.SetOutputSize(w, h);

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) closed = true;
      if (IsFullscreenKey(e)) display.ToggleFullscreen();
      if (std::optional<bool> paused = pause.Update(e)) world.SendApplicationPause(*paused);
      router.HandleEvent(e, render.viewport());
    }
    if (closed) break;
    play.BeforeFrame(world);

    // The world caps long steps (a dragged window, a breakpoint).
    const Uint64 now = SDL_GetPerformanceCounter();
    world.Frame(static_cast<float>((now - last) / ticksPerSecond));
    last = now;

    const bool lastFrame = ReachedRunLimit(world, options, false);
    if (!display.minimised()) {
      render.Render(display.renderer, w, h);
      if (lastFrame && !options.screenshotFile.empty() &&
          !SaveRendererPng(display.renderer, options.screenshotFile))
        status = 1;
      SDL_RenderPresent(display.renderer);
    }
    if (lastFrame) break;
    // Without vsync (the software renderer) frames would spin a core.
    const Uint32 spentMs =
        static_cast<Uint32>((SDL_GetPerformanceCounter() - frameStart) * 1000 / ticksPerSecond);
    if (!display.vsync || display.minimised())
      if (spentMs < kFrameMsWithoutVsync) SDL_Delay(kFrameMsWithoutVsync - spentMs);
  }
  // Closed by the player: the picture of the state the game was left in.
  if (closed && !options.screenshotFile.empty()) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(display.renderer, &w, &h);
    render.Render(display.renderer, w, h);
    if (!SaveRendererPng(display.renderer, options.screenshotFile)) status = 1;
  }
  if (!WriteRequestedDump(world, options)) status = 1;
  return status;
}

}  // namespace gh
