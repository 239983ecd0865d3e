/*
 * Averages frame timings into overlay figures and paints up to three text lines over the finished
 * picture. Each frame, Update counts the notice down, refreshes the save warning and feeds the
 * timings, and Draw then paints whichever lines have something to say. DrawLine keeps a rendered
 * texture for each line and makes it again only when the text, size or renderer changes. Those
 * textures belong to the renderer, so ReleaseTextures has to run before the renderer is destroyed.
 */
#include "app/desktop_hud.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>

#include "app/desktop_texts.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/render/draw_record.h"
#include "platform/render/render_system.h"
#include "platform/store/key_value_store.h"
#include "platform/text/language.h"

namespace gh {

namespace {
constexpr double kStatsWindow = 0.5;  // seconds of frames behind each figure
constexpr int kMargin = 12, kPadding = 8;
constexpr double kLongestNoticeStep = 0.1;
constexpr float kBelowTopRow = 96;  // in the 720-line picture
}  // namespace

// Sums frames until the window is full, then publishes averages and starts over. Four frames of
// 0.125 s fill it exactly: 4 / 0.5 gives 8 fps, and 1000 * 0.5 / 4 gives 125 ms a frame.
void FrameStats::Add(double frameSeconds, double workSeconds, int physicsSteps) {
  window_ += frameSeconds;
  work_ += workSeconds;
  worstFrame_ = std::max(worstFrame_, frameSeconds);
  ++frames_;
  steps_ += physicsSteps;
  maxSteps_ = std::max(maxSteps_, physicsSteps);
  // True only after the call that fills a window, so Update rewrites the text about twice a second
  // instead of every frame.
  ready_ = false;
  if (window_ < kStatsWindow) return;
  fps_ = frames_ / window_;
  frameMs_ = 1000 * window_ / frames_;
  workMs_ = 1000 * work_ / frames_;
  worstMs_ = 1000 * worstFrame_;
  // The cast keeps the fraction: 30 steps over 4 frames is 7.5, not 7.
  stepsPerFrame_ = static_cast<double>(steps_) / frames_;
  maxStepsShown_ = maxSteps_;
  window_ = work_ = worstFrame_ = 0;
  frames_ = steps_ = maxSteps_ = 0;
  ready_ = true;
}

std::string FrameStats::Text(int bodiesAwake, int bodies, int drawCalls) {
  char text[320];
  std::snprintf(text, sizeof text,
                "%.0f fps\n"
                "frame %.1f ms (worst %.1f, work %.1f)\n"
                "physics steps %.2f per frame (at most %d)\n"
                "bodies awake %d of %d\n"
                "draw calls %d",
                fps_, frameMs_, worstMs_, workMs_, stepsPerFrame_, maxStepsShown_, bodiesAwake, bodies,
                drawCalls);
  return text;
}

DesktopHud::~DesktopHud() { ReleaseTextures(); }

// Clearing the pointers lets the destructor run afterwards without destroying anything twice, and
// makes a later DrawLine render afresh.
void DesktopHud::ReleaseTextures() {
  for (Line* line : {&notice_, &statsText_, &saveProblem_}) {
    if (line->texture) SDL_DestroyTexture(line->texture);
    line->texture = nullptr;
  }
}

// Assigns the time instead of adding to it, because the countdown keeps falling below zero between
// notices.
void DesktopHud::ShowNotice(std::string text, double seconds) {
  notice_.text = std::move(text);
  noticeLeft_ = seconds;
}

void DesktopHud::Update(World& world, double frameSeconds, double workSeconds) {
  // A long frame (the one that wrote the screenshot) does not eat the notice.
  noticeLeft_ -= std::min(frameSeconds, kLongestNoticeStep);
  UpdateSaveProblem();
  // Fed even while the overlay is hidden, so a window is already under way when it is switched on.
  stats_.Add(frameSeconds, workSeconds, world.time().physicsStepsThisFrame);
  if (!statsShown_ || !stats_.Ready()) return;
  // Counted only when shown: walking the bodies is not free.
  int awake = 0, bodies = 0;
  if (PhysicsWorld* physics = world.FindSystem<PhysicsWorld>()) {
    awake = static_cast<int>(physics->awakeBodyCount());
    bodies = static_cast<int>(physics->bodyCount());
  }
  const RenderSystem* render = world.FindSystem<RenderSystem>();
  statsText_.text = stats_.Text(awake, bodies, render ? render->lastDrawCalls() : 0);
}

// The store says when its problem changes; the text is made again only then,
// or when the player picks another language for it.
void DesktopHud::UpdateSaveProblem() {
  // The store's address is compared too, since a different store could report the same change
  // count.
  const KeyValueStore& store = GameStore();
  const Language language = DeviceLanguage();
  if (&store == saveProblemStore_ && store.problemChanges() == saveProblemChanges_ &&
      language == saveProblemLanguage_)
    return;
  saveProblemStore_ = &store;
  saveProblemChanges_ = store.problemChanges();
  saveProblemLanguage_ = language;
  const std::string problem = store.saveProblem();
  // The brackets make a std::string first; two bare character pointers could not be added. An
  // empty text makes DrawLine draw nothing.
  saveProblem_.text = problem.empty() ? std::string() : NotSavingText(language) + ("\n" + problem);
}

// At 1080 lines the scale is 1.5 and the figures are 27 pixels high; at 360 lines or fewer it
// stays at 0.5, which gives 9.
void DesktopHud::Draw(SDL_Renderer* renderer, int width, int height) {
  // Text scales with the window like the game's own, from a 720-line picture.
  const float scale = std::max(0.5f, height / 720.0f);
  if (statsShown_)
    DrawLine(renderer, statsText_, static_cast<int>(18 * scale), width, kMargin, kMargin, false);
  // Centred below the row of buttons along the top of the garage and the
  // race (the bottom holds the big ones: play, the map list, the pedals).
  DrawLine(renderer, saveProblem_, static_cast<int>(16 * scale), width, -1,
           static_cast<int>(kBelowTopRow * scale), false);
  if (noticeLeft_ > 0)
    DrawLine(renderer, notice_, static_cast<int>(22 * scale), width, -1, height - kMargin, true);
}

void DesktopHud::DrawLine(SDL_Renderer* renderer, Line& line, int pixelSize, int width, int x, int y,
                          bool fromBottom) {
  if (line.text.empty()) return;
  if (!line.texture || line.renderer != renderer || line.pixelSize != pixelSize || line.shown != line.text) {
    if (line.texture) SDL_DestroyTexture(line.texture);
    line.texture = nullptr;
    TTF_Font* font = fonts_.Get(pixelSize, false);
    // Giving up here leaves the texture null, so the next frame tries again.
    if (!font) return;
    // A wrap width of 0 breaks lines only at the newlines in the text.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, line.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) return;
    line.texture = SDL_CreateTextureFromSurface(renderer, surface);
    StampNewTexture(line.texture);
    line.w = surface->w;
    line.h = surface->h;
    SDL_FreeSurface(surface);
    line.renderer = renderer;
    line.pixelSize = pixelSize;
    line.shown = line.text;
    if (!line.texture) return;
  }
  const int left = x < 0 ? (width - line.w) / 2 : x;
  // With y 708 and a text 26 high, the top is 708 - 26 - 16 = 666, so the plate ends exactly at
  // 708.
  const int top = fromBottom ? y - line.h - 2 * kPadding : y;
  const SDL_Rect plate{left - kPadding, top, line.w + 2 * kPadding, line.h + 2 * kPadding};
  // Without blending the plate's alpha of 170 would be ignored and the picture behind it hidden.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 170);
  draw::FillRect(renderer, plate);
  const SDL_Rect text{left, top + kPadding, line.w, line.h};
  draw::Copy(renderer, line.texture, text);
}

}  // namespace gh
