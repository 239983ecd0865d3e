#include "app/window_loop.h"

#include <SDL.h>
#include <SDL_image.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>

#include "platform/input/pointer_dispatch.h"
#include "platform/ui/canvas_space.h"
#include "platform/ui/layout.h"
#include "platform/ui/rect_control.h"
#endif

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
#include "app/frame_pacer.h"
#include "app/gl_probe.h"
#include "app/page_downloads.h"
#include "app/page_run_link.h"
#include "app/pause_tracker.h"
#include "app/renderer_choice.h"
#include "app/run_limits.h"
#include "app/screenshot.h"
#include "app/screenshot_folder.h"
#include "app/scripted_play.h"
#include "app/session.h"
#include "garage/controls_help.h"
#include "platform/audio/audio_device.h"
#include "platform/core/assets.h"
#include "platform/core/input_kind.h"
#include "platform/input/input_router.h"
#include "platform/render/render_scale.h"
#include "platform/render/render_system.h"
#include "platform/render/window_mode.h"
#include "platform/text/language.h"
#include "settings/game_settings.h"
#include "world/camera_shake.h"

namespace gh {

namespace {

constexpr int kStartWidth = 1280, kStartHeight = 720;
// The smallest target a fingertip presses with ease, in the screen's points
// (CSS pixels in a page): smaller buttons take a finger's press within a box
// of this size, while the mouse still needs to be on them.
constexpr float kFingerPoints = 44;
// A frame that changes less than 1/kCalmShare of the picture is calm: the
// page lets a calm screen that nobody touches run at a few frames a second.
constexpr long long kCalmShare = 8;
// The frame rate when the display names none, and on a screen-less driver.
constexpr int kFallbackFps = 60;
#ifndef __EMSCRIPTEN__
// How long the start waits for the GL probe; past it the GPU is tried as always.
constexpr double kProbeSeconds = 3;
#endif

#ifdef __EMSCRIPTEN__
EM_JS(void, PageSetFullscreen, (int on), {
  if (Module.ghSetFullscreen) Module.ghSetFullscreen(on != 0);
});
EM_JS(int, PageFullscreen, (), { return document.fullscreenElement ? 1 : 0; });
// A phone or tablet: its player starts by touch, so the hints start without keys.
EM_JS(int, PageTouchScreen, (),
      { return navigator.maxTouchPoints > 0 || window.matchMedia("(pointer: coarse)").matches ? 1 : 0; });
// The screen's own pixel ratio, and the one the game draws at (see page.js).
EM_JS(double, PageScreenRatio, (),
      { return Module.ghScreenRatio ? Module.ghScreenRatio() : (devicePixelRatio || 1); });
EM_JS(void, PageSetBufferRatio, (double ratio), {
  if (Module.ghSetBufferRatio) Module.ghSetBufferRatio(ratio);
});
#endif

// The window and its renderer.
struct Display {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  GlProbe probe;
  bool gpuDevice = true;

  ~Display() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
  }

  // SDL, the window and its icon; the renderer comes later (CreateRenderer),
  // once the machine's GL is known.
  bool OpenWindow(bool startFullscreen, RendererChoice choice) {
#ifndef __EMSCRIPTEN__
    if (NoDisplayAtAll()) {
      std::cerr << NoDisplayMessage() << "\n";
      return false;
    }
    // Where a graphics card may be behind the GL, the probe names it while
    // the game starts and loads its first scene.
    gpuDevice = GpuDeviceVisible();
    if (NeedsGlName(choice, gpuDevice)) probe.Start();
#else
    (void)choice;  // the page draws with its WebGL
#endif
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
#ifdef __EMSCRIPTEN__
    startFullscreen = false;  // a page goes full screen only when the player asks, with a tap
#endif
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (startFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window = SDL_CreateWindow("Gravehill", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kStartWidth,
                              kStartHeight, flags);
    if (!window) {
      std::cerr << "gravehill: cannot open the window: " << SDL_GetError() << "\n";
      return false;
    }
    SetIcon();
    return true;
  }

  bool CreateRenderer(RendererChoice choice) {
#ifdef __EMSCRIPTEN__
    const RendererKind kind = ChooseRenderer(choice, true, std::nullopt);  // the page's WebGL
#else
    const RendererKind kind = ChooseRenderer(
        choice, gpuDevice, NeedsGlName(choice, gpuDevice) ? probe.Wait(kProbeSeconds) : std::nullopt);
#endif
    if (kind == RendererKind::Software) {
      // The window's own pixels, shown as they are: by default SDL would
      // carry them to the screen through a GL texture, waking the very driver
      // this renderer is here to avoid.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
      std::cerr << "gravehill: cannot draw in the window: " << SDL_GetError() << "\n";
      return false;
    }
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

#ifdef __EMSCRIPTEN__
  // The page goes full screen itself (and turns a phone to landscape where
  // the browser lets it): a browser grants it only just after a tap or key.
  bool fullscreen() const { return PageFullscreen() != 0; }
  void SetFullscreen(bool on) { PageSetFullscreen(on ? 1 : 0); }
#else
  bool fullscreen() const { return SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP; }
  void SetFullscreen(bool on) { SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }
#endif

  bool minimised() const { return SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED; }

  // Whether the picture drawn stays in the renderer's output from one frame
  // to the next: a software renderer draws into the window's own pixels; a
  // GPU's back buffer is undefined after each present, but the page asks its
  // WebGL to keep the drawing buffer (page.js).
  bool keepsPixels() const {
#ifdef __EMSCRIPTEN__
    return !SDL_GetRenderTarget(renderer);
#else
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
           !SDL_GetRenderTarget(renderer);
#endif
  }

  // Output pixels per screen point (CSS pixel in a page): 1, or more on a
  // high-density screen.
  float pixelsPerPoint(int outputWidth) const {
    int points = 0, height = 0;
#ifdef __EMSCRIPTEN__
    double cssWidth = 0, cssHeight = 0;
    if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) == EMSCRIPTEN_RESULT_SUCCESS)
      points = static_cast<int>(std::lround(cssWidth));
    (void)height;
#else
    SDL_GetWindowSize(window, &points, &height);
#endif
    return points > 0 && outputWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(points)
                                         : 1.0f;
  }

  // Whether the renderer's present waits for the screen (or says it does).
  bool presentWaits() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  }

  // The screen's refresh rate, 0 when unknown or there is no screen to show on.
  int refreshRate() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy") return 0;
    SDL_DisplayMode mode;
    const int index = SDL_GetWindowDisplayIndex(window);
    if (index < 0 || SDL_GetCurrentDisplayMode(index, &mode) != 0) return 0;
    return mode.refresh_rate;
  }
};

#ifdef __EMSCRIPTEN__
// One canvas pixel per screen pixel, or fewer to hold the picture setting's
// pixel budget: the canvas's size on the page times that ratio, rounded (SDL cuts the fraction off, a pixel
// short at some ratios, and follows only the window's own resizes).
void MatchCanvasToScreen(SDL_Renderer* renderer, const RenderScale& scale) {
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const double ratio = scale.BufferScale(cssWidth, cssHeight, PageScreenRatio());
  PageSetBufferRatio(ratio);  // SDL sizes its drawing to the page's pixel ratio
  const int width = static_cast<int>(std::lround(cssWidth * ratio));
  const int height = static_cast<int>(std::lround(cssHeight * ratio));
  int now = 0, nowHeight = 0;
  emscripten_get_canvas_element_size("#canvas", &now, &nowHeight);
  if (width <= 0 || height <= 0 || (width == now && height == nowHeight)) return;
  emscripten_set_canvas_element_size("#canvas", width, height);
  SDL_RenderSetViewport(renderer, nullptr);  // the whole new drawing area
}
#endif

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

// One run of the game in a window, advanced a frame at a time: by the loop
// below on the desktop, by the page's display refresh in a browser.
class WindowRun {
 public:
  explicit WindowRun(const Options& options) : options_(options), play_(options) {}
  ~WindowRun() { WindowMode::Uninstall(); }

  bool Start() {
    if (!display_.OpenWindow(options_.fullscreen || GameSettings::Fullscreen(), options_.renderer))
      return false;
    AudioDevice::Get().OpenSoon();      // ready by the first sound, the scene loaded meanwhile
    CameraShake::AllowInThisRun(true);  // a window shows it; headless runs stay steady
    // A player's first race opens with the controls help; a script or the autopilot races at once.
    ControlsHelp::AllowFirstRaceHelp(!options_.autopilot && options_.inputFile.empty());
    // The settings screen switches full screen through this, as F11 does.
    WindowMode::Install([this](bool on) { display_.SetFullscreen(on); },
                        [this] { return display_.fullscreen(); });
#ifdef __EMSCRIPTEN__
    GameSettings::SetPictureInForce(true);  // the page draws by it; the desktop draws every pixel
    if (PageTouchScreen()) LastInput::Set(InputKind::Touch);
#endif
    world_ = std::make_unique<World>();
    InstallServices(*world_);
    InstallRunSharingNotices();
    if (!play_.Start(*world_)) return false;
    // The first scene is loaded: by now the probe has usually answered.
    if (!display_.CreateRenderer(options_.renderer)) return false;
    router_ = std::make_unique<InputRouter>(*world_);
    const int hz = display_.refreshRate();
    const int cap = options_.fpsCap.value_or(hz > 0 ? hz : kFallbackFps);
    // A renderer that cannot wait for the screen is paced by sleeping alone:
    // SDL's software renderer draws the frame inside its present, which a
    // screen rate would take for a wait.
    pacer_ = std::make_unique<FramePacer>(SystemFrameClock(), cap, display_.presentWaits() ? hz : 0);
    last_ = SDL_GetPerformanceCounter();
    return true;
  }

  // One frame: events, the world's step, drawing. False once the run is over.
  bool Step() {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    pacer_->StartFrame();
    RenderSystem& render = world_->System<RenderSystem>();
#ifdef __EMSCRIPTEN__
    if (pictureChanges_ != GameSettings::changes()) {
      pictureChanges_ = GameSettings::changes();
      renderScale_.SetQuality(static_cast<RenderScale::Quality>(GameSettings::Picture()));
    }
    MatchCanvasToScreen(display_.renderer, renderScale_);
    render.SetWorldScale(renderScale_.worldScale());
#endif
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(display_.renderer, &w, &h);
    render.SetOutputSize(w, h);
    fingerReachPixels_ = kFingerPoints * display_.pixelsPerPoint(w);
    router_->SetFingerReach(fingerReachPixels_);

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) closed_ = true;
      // Shown again, resized or uncovered: the window's pixels are not to be trusted.
      if (e.type == SDL_WINDOWEVENT) render.ForgetShownPicture();
      if (IsKeyPress(e, SDL_SCANCODE_F11)) {
        display_.SetFullscreen(!display_.fullscreen());
        GameSettings::SetFullscreen(display_.fullscreen());
      }
      if (IsKeyPress(e, SDL_SCANCODE_F12)) screenshotAsked_ = true;
      if (IsKeyPress(e, SDL_SCANCODE_F3)) hud_.ToggleStats();
      if (pause_.Update(e)) AnnouncePause();
      router_->HandleEvent(e, render.viewport());
    }
    if (closed_) return false;
    play_.BeforeFrame(*world_);

    // The world caps long steps (a dragged window, a breakpoint).
    const Uint64 now = SDL_GetPerformanceCounter();
    const double frameSeconds = (now - last_) / TicksPerSecond();
    world_->Frame(static_cast<float>(frameSeconds));
    last_ = now;
    linkStart_.AfterFrame(*world_, notices_);
#ifdef __EMSCRIPTEN__
    // A calm screen slowed on purpose (page.js) says nothing about how fast frames can come.
    int timingMode = 0, framesApart = 1;
    emscripten_get_main_loop_timing(&timingMode, &framesApart);
    if (framesApart <= 1) renderScale_.Frame(frameSeconds);
#endif
    hud_.Update(*world_, frameSeconds, lastWorkSeconds_);

    const bool lastFrame = ReachedRunLimit(*world_, options_, false);
    if (!display_.minimised()) {
      const bool savesPicture = screenshotAsked_ || (lastFrame && !options_.screenshotFile.empty());
      bool drawn = true;
      if (savesPicture) {
        render.Render(display_.renderer, w, h);
        if (lastFrame && !options_.screenshotFile.empty() &&
            !SaveRendererPng(display_.renderer, options_.screenshotFile))
          status_ = 1;
        // The saved picture is the game's alone; the notices come after it.
        if (screenshotAsked_) SaveScreenshot(display_.renderer, hud_);
        screenshotAsked_ = false;
        hud_.Draw(display_.renderer, w, h);
        render.ForgetShownPicture();
      } else {
        // A still screen draws nothing; a lamp swinging in it, only the lamp.
        drawn = render.RenderChanges(display_.renderer, w, h, display_.keepsPixels(),
                                     [this, w, h](SDL_Renderer* renderer) { hud_.Draw(renderer, w, h); });
      }
      // A calm frame changed at most a sliver of the picture (a lamp swinging);
      // with the world drawn at a share of the pixels, a sliver of the world.
      const long long calmPixels = static_cast<long long>(w) * h / kCalmShare;
      calmFrames_ = render.lastWorldChangedPixels() <= calmPixels ? calmFrames_ + 1 : 0;
      // Work ends before the present, which waits for the screen with vsync.
      lastWorkSeconds_ = (SDL_GetPerformanceCounter() - frameStart) / TicksPerSecond();
      if (drawn) {
        pacer_->StartPresent();
        SDL_RenderPresent(display_.renderer);
        pacer_->EndPresent();
      }
    }
    if (lastFrame) return false;
#ifndef __EMSCRIPTEN__
    pacer_->EndFrame();  // a browser paces the frames itself
#endif
    return true;
  }

  World& world() { return *world_; }
  // Frames in a row that changed no more than a sliver of the picture.
  int calmFrames() const { return calmFrames_; }

  // The page covers the game (a phone held upright shows the turn-your-phone
  // card): the game pauses as when the window loses focus, until uncovered.
  void SetCovered(bool covered) {
    covered_ = covered;
    if (covered) router_->ReleaseAll();
    AnnouncePause();
  }
  // A finger's reach in canvas units (see PointerEvent).
  float fingerReach() const {
    const float scale = world_->System<RenderSystem>().viewport().canvasScale();
    return scale > 0 ? fingerReachPixels_ / scale : 0;
  }

  // After the last frame: the closing screenshot and the dump. The exit status.
  int Finish() {
    // Closed by the player: the picture of the state the game was left in.
    if (closed_ && !options_.screenshotFile.empty()) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(display_.renderer, &w, &h);
      world_->System<RenderSystem>().Render(display_.renderer, w, h);
      if (!SaveRendererPng(display_.renderer, options_.screenshotFile)) status_ = 1;
    }
    if (!WriteRequestedDump(*world_, options_)) status_ = 1;
    return status_;
  }

 private:
  static double TicksPerSecond() { return static_cast<double>(SDL_GetPerformanceFrequency()); }

  // The results' share button: a file beside the screenshots, or in a page a link.
  void InstallRunSharingNotices() {
    notices_ = [this](const std::string& notice, bool failed) {
      (failed ? std::cerr : std::cout) << "gravehill: " << notice << std::endl;
      hud_.ShowNotice(notice, failed ? 6.0 : 2.5);
#ifdef __EMSCRIPTEN__
      EM_ASM({ Module.ghNotice = UTF8ToString($0); }, notice.c_str());  // read by the page's tests
#endif
    };
#ifdef __EMSCRIPTEN__
    InstallPageRunSharing(notices_);
#else
    InstallDesktopRunSharing(notices_);
#endif
  }

  // The game's application-pause hook, once for each change of the window's
  // state and the page's cover taken together.
  void AnnouncePause() {
    const bool paused = pause_.paused() || covered_;
    if (paused == pauseAnnounced_) return;
    pauseAnnounced_ = paused;
    world_->SendApplicationPause(paused);
  }

  const Options& options_;
  // The display is declared before the world so the world's textures go
  // before the renderer that made them.
  Display display_;
  std::unique_ptr<World> world_;
  ScriptedPlay play_;
  std::unique_ptr<InputRouter> router_;
  std::unique_ptr<FramePacer> pacer_;
  PauseTracker pause_;
  // After the world: its textures go before the world's, both before the renderer.
  DesktopHud hud_;
  NoticeShower notices_;
  PageLinkStart linkStart_;
  bool screenshotAsked_ = false;
  double lastWorkSeconds_ = 0;
  float fingerReachPixels_ = 0;
  int calmFrames_ = 0;
  bool covered_ = false, pauseAnnounced_ = false;
  // The page's picture: how many pixels it draws (the desktop draws them all).
  RenderScale renderScale_;
  uint32_t pictureChanges_ = ~0u;
  Uint64 last_ = 0;
  bool closed_ = false;
  int status_ = 0;
};

#ifdef __EMSCRIPTEN__
WindowRun* browserRun = nullptr;

void StepInBrowser(void* run) {
  auto* r = static_cast<WindowRun*>(run);
  if (r->Step()) return;
  emscripten_cancel_main_loop();
  r->Finish();
}
#endif

}  // namespace

int RunWindow(const Options& options) {
#ifdef __EMSCRIPTEN__
  // The page's refresh drives the frames, and this function returns to the
  // browser without unwinding: the run lives on the heap for the page's life.
  InstallPageDownloads();
  auto* run = new WindowRun(options);
  if (!run->Start()) return 1;
  browserRun = run;
  emscripten_set_main_loop_arg(StepInBrowser, run, 0, true);
  return 0;
#else
  WindowRun run(options);
  if (!run.Start()) return 1;
  while (run.Step()) {
  }
  return run.Finish();
#endif
}

}  // namespace gh

#ifdef __EMSCRIPTEN__
// The page's scripts and tests read the running game through this: the --dump
// document of the current frame, valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* gh_dump() {
  static std::string text;
  text = gh::browserRun ? gh::DumpDocument(gh::browserRun->world()) : std::string("null");
  return text.c_str();
}

// The page covers the game (1) or shows it again (0): see WindowRun::SetCovered.
extern "C" EMSCRIPTEN_KEEPALIVE void gh_page_cover(int covered) {
  if (gh::browserRun) gh::browserRun->SetCovered(covered != 0);
}

// Frames in a row that changed at most a sliver of the picture (page.js slows
// a calm screen nobody touches to a few frames a second).
extern "C" EMSCRIPTEN_KEEPALIVE int gh_calm_frames() {
  return gh::browserRun ? gh::browserRun->calmFrames() : 0;
}

// The share of the canvas's pixels, along each side, the world is drawn at now.
extern "C" EMSCRIPTEN_KEEPALIVE float gh_world_scale() {
  return gh::browserRun ? gh::browserRun->world().System<gh::RenderSystem>().worldScale() : 1.0f;
}

// The language the game shows its texts in: 0 English, 1 Russian, 2 Spanish,
// 3 French, 4 Italian, 5 German (the page's own texts follow it).
extern "C" EMSCRIPTEN_KEEPALIVE int gh_language() {
  return static_cast<int>(gh::GameSettings::ChosenLanguage());
}

// Where a control (a tag or an object path) is drawn, in the canvas's pixels
// from its top left: "x y width height", or "" when it is not there. With
// `finger` set, the box a finger presses it in (larger for small buttons).
extern "C" EMSCRIPTEN_KEEPALIVE const char* gh_control_box(const char* target, int finger) {
  static std::string text;
  text.clear();
  if (!gh::browserRun) return text.c_str();
  gh::World& world = gh::browserRun->world();
  gh::SceneObject* object = gh::FindTarget(world, target);
  if (!object) return text.c_str();
  const gh::ControlPlacement place = gh::PlaceObject(*object);
  gh::Rect box = gh::BoundsOf(place.toCanvas, place.local);
  if (const auto* rect = object->Get<gh::RectControl>(); rect && finger)
    box = rect->ReachBox(gh::browserRun->fingerReach());
  const gh::Viewport& viewport = world.System<gh::RenderSystem>().viewport();
  const gh::Vec2 a = gh::CanvasToScreen(viewport, box.min()), b = gh::CanvasToScreen(viewport, box.max());
  char line[96];
  std::snprintf(line, sizeof line, "%.1f %.1f %.1f %.1f", std::min(a.x, b.x), std::min(a.y, b.y),
                std::abs(b.x - a.x), std::abs(b.y - a.y));
  text = line;
  return text.c_str();
}
#endif
