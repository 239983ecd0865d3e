#include "app/window_loop.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/desktop_hud.h"
#include "app/desktop_texts.h"
#include "app/display_check.h"
#include "app/pause_tracker.h"
#include "app/run_limits.h"
#include "app/screenshot.h"
#include "app/screenshot_folder.h"
#include "app/scripted_play.h"
#include "app/session.h"
#include "garage/game_settings.h"
#include "platform/core/assets.h"
#include "platform/input/input_router.h"
#include "platform/render/render_system.h"
#include "platform/render/window_mode.h"
#include "platform/text/language.h"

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

  bool Open(bool startFullscreen) {
    if (NoDisplayAtAll()) {
      std::cerr << NoDisplayMessage() << "\n";
      return false;
    }
    // Gamepads are welcome but not required.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0 && SDL_Init(SDL_INIT_VIDEO) != 0) {
      std::cerr << "gravehill: cannot start the video: " << SDL_GetError() << "\n";
      return false;
    }
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver && LandedWithoutDisplay(driver, std::getenv("SDL_VIDEODRIVER"))) {
      std::cerr << NoDisplayMessage() << "\n";
      return false;
    }
    IMG_Init(IMG_INIT_PNG);
    Uint32 flags = SDL_WINDOW_RESIZABLE | (startFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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

  bool fullscreen() const { return SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP; }
  void SetFullscreen(bool on) { SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

  bool minimised() const { return SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED; }
};

bool IsKeyPress(const SDL_Event& e, SDL_Scancode key) {
  return e.type == SDL_KEYDOWN && !e.key.repeat && e.key.keysym.scancode == key;
}

// F12: the frame as it is now, into the pictures folder, and a notice saying where.
void SaveScreenshot(SDL_Renderer* renderer, DesktopHud& hud) {
  const Language language = DeviceLanguage();
  const std::string folder = ScreenshotFolder();
  std::error_code ec;
  if (folder.empty()) {
    hud.ShowNotice(std::string(ScreenshotFailedText(language)) + "no home folder");
    return;
  }
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    std::cerr << "gravehill: cannot make the folder " << folder << ": " << ec.message() << "\n";
    hud.ShowNotice(ScreenshotFailedText(language) + ShortPath(folder, std::getenv("HOME")), 3);
    return;
  }
  const std::string path = NextScreenshotPath(folder, std::time(nullptr));
  const std::string shown = ShortPath(path, std::getenv("HOME"));
  if (SaveRendererPng(renderer, path)) {
    std::cout << "gravehill: screenshot saved to " << path << std::endl;
    hud.ShowNotice(ScreenshotSavedText(language) + shown);
  } else {
    hud.ShowNotice(ScreenshotFailedText(language) + shown, 3);
  }
}

}  // namespace

int RunWindow(const Options& options) {
  Display display;
  if (!display.Open(options.fullscreen || GameSettings::Fullscreen())) return 1;
  // The settings screen switches full screen through this, as F11 does.
  WindowMode::Install([&display](bool on) { display.SetFullscreen(on); },
                      [&display] { return display.fullscreen(); });
  struct Uninstall {
    ~Uninstall() { WindowMode::Uninstall(); }
  } uninstall;

  World world;
  InstallServices(world);
  ScriptedPlay play(options);
  if (!play.Start(world)) return 1;
  RenderSystem& render = world.System<RenderSystem>();
  InputRouter router(world);
  PauseTracker pause;
  DesktopHud hud;
  int status = 0;
  bool screenshotAsked = false;
  double lastWorkSeconds = 0;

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
      if (IsKeyPress(e, SDL_SCANCODE_F11)) {
        display.SetFullscreen(!display.fullscreen());
        GameSettings::SetFullscreen(display.fullscreen());
      }
      if (IsKeyPress(e, SDL_SCANCODE_F12)) screenshotAsked = true;
      if (IsKeyPress(e, SDL_SCANCODE_F3)) hud.ToggleStats();
      if (std::optional<bool> paused = pause.Update(e)) world.SendApplicationPause(*paused);
      router.HandleEvent(e, render.viewport());
    }
    if (closed) break;
    play.BeforeFrame(world);

    // The world caps long steps (a dragged window, a breakpoint).
    const Uint64 now = SDL_GetPerformanceCounter();
    const double frameSeconds = (now - last) / ticksPerSecond;
    world.Frame(static_cast<float>(frameSeconds));
    last = now;
    hud.Update(world, frameSeconds, lastWorkSeconds);

    const bool lastFrame = ReachedRunLimit(world, options, false);
    if (!display.minimised()) {
      render.Render(display.renderer, w, h);
      if (lastFrame && !options.screenshotFile.empty() &&
          !SaveRendererPng(display.renderer, options.screenshotFile))
        status = 1;
      // The saved picture is the game's alone; the notices come after it.
      if (screenshotAsked) SaveScreenshot(display.renderer, hud);
      screenshotAsked = false;
      hud.Draw(display.renderer, w, h);
      // Work ends before the present, which waits for the screen with vsync.
      lastWorkSeconds = (SDL_GetPerformanceCounter() - frameStart) / ticksPerSecond;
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
