#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/color_bytes.h"
#include "platform/render/draw_calls.h"
#include "platform/render/draw_record.h"

namespace gh {

RenderSystem::~RenderSystem() = default;

void RenderSystem::AddDrawable(WorldDrawable* d) {
  sorted_.push_back({d, nextSequence_++, d->sortingOrder(), d->depth()});
  ++addedSinceFrame_;
}

void RenderSystem::RemoveDrawable(WorldDrawable* d) {
  std::erase_if(sorted_, [d](const Sorted& s) { return s.drawable == d; });
}

void RenderSystem::AddOverlay(RenderOverlay* o) { overlays_.push_back(o); }
void RenderSystem::RemoveOverlay(RenderOverlay* o) { std::erase(overlays_, o); }

void RenderSystem::ReleaseTextures() {
  for (RenderOverlay* o : overlays_) o->ReleaseTextures();
  textures_.reset();
}

void RenderSystem::AddCamera(Camera* camera) { cameras_.push_back(camera); }

void RenderSystem::RemoveCamera(Camera* camera) {
  std::erase(cameras_, camera);
  if (mainCamera_ == camera) mainCamera_ = nullptr;
}

Camera* RenderSystem::mainCamera() const {
  if (mainCamera_ && mainCamera_->object().live()) return mainCamera_;
  for (Camera* c : cameras_)
    if (c->object().live() && c->object().tag() == "MainCamera") return c;
  for (Camera* c : cameras_)
    if (c->object().live()) return c;
  return nullptr;
}

bool RenderSystem::MainView(CameraView& out) const {
  Camera* camera = mainCamera();
  if (!camera) return false;
  out = camera->View(viewport_);
  return true;
}

void RenderSystem::SetOutputSize(int outputWidth, int outputHeight) {
  viewport_ = LetterboxViewport(outputWidth, outputHeight);
}

bool RenderSystem::DrawsBefore(const Sorted& a, const Sorted& b) {
  if (a.order != b.order) return a.order < b.order;
  if (a.depth != b.depth) return a.depth > b.depth;  // farther first
  return a.sequence < b.sequence;
}

void RenderSystem::SortDrawables() {
  for (Sorted& s : sorted_) {
    s.order = s.drawable->sortingOrder();
    s.depth = s.drawable->depth();
  }
  // Insertion sort: last frame's order is nearly right, and it needs no memory.
  for (size_t i = 1; i < sorted_.size(); ++i) {
    Sorted moving = sorted_[i];
    size_t j = i;
    for (; j > 0 && DrawsBefore(moving, sorted_[j - 1]); --j) sorted_[j] = sorted_[j - 1];
    sorted_[j] = moving;
  }
}

namespace {
// A frame meeting this many new drawables, or following a frame that had to
// make this many textures, is rehearsed first (a scene was loaded).
constexpr int kManyNewDrawables = 8;
constexpr int kManyMisses = 2;
}  // namespace

bool RenderSystem::WorthRehearsing(bool freshCache) const {
  return freshCache || addedSinceFrame_ >= kManyNewDrawables || textures_->missesLastFrame() >= kManyMisses;
}

void RenderSystem::PrepareTextures(SDL_Renderer* renderer) {
  const bool fresh = !textures_ || textures_->renderer() != renderer;
  if (fresh) textures_ = std::make_unique<TextureCache>(renderer);
  // The textures a new scene meets are rasterised together, side by side,
  // rather than one by one as the frame comes to them.
  if (WorthRehearsing(fresh)) {
    textures_->StartCollecting();
    DrawFrame(renderer, true);
    textures_->RasteriseCollected();
  }
  addedSinceFrame_ = 0;
}

void RenderSystem::Render(SDL_Renderer* renderer, int outputWidth, int outputHeight) {
  SetOutputSize(outputWidth, outputHeight);
  PrepareTextures(renderer);
  DrawFrame(renderer, false);
  textures_->EndFrame();
}

bool RenderSystem::RenderChanges(SDL_Renderer* renderer, int outputWidth, int outputHeight, bool keepsPixels,
                                 const std::function<void(SDL_Renderer*)>& onTop) {
  SetOutputSize(outputWidth, outputHeight);
  PrepareTextures(renderer);
  DrawRecord& frame = records_[1 - shown_];
  const DrawRecord& shown = records_[shown_];
  frame.Begin(renderer, outputWidth, outputHeight);
  DrawFrame(renderer, false);
  if (onTop) onTop(renderer);
  frame.End();
  const ChangedAreas changed = frame.ChangesFrom(shown);
  const long long all = static_cast<long long>(outputWidth) * outputHeight;
  // Past half the picture, one pass over all of it is cheaper than the pieces.
  const bool whole = !keepsPixels || changed.pixels() * 2 > all;
  lastChangedPixels_ = changed.empty() ? 0 : whole ? all : changed.pixels();
  if (!changed.empty()) frame.Replay(whole ? nullptr : &changed);
  shown_ = 1 - shown_;
  textures_->EndFrame();
  return !changed.empty();
}

void RenderSystem::DrawFrame(SDL_Renderer* renderer, bool rehearsal) {
  DrawCallCounter() = 0;
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  if (!rehearsal) draw::Clear(renderer);
  if (viewport_.width <= 0 || viewport_.height <= 0) {
    lastDrawCalls_ = 0;
    return;
  }

  // Nothing of the picture reaches the bars.
  const SDL_Rect area = rehearsal ? SDL_Rect{viewport_.x, viewport_.y, 1, 1}
                                  : SDL_Rect{viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  SDL_RenderSetClipRect(renderer, &area);
  if (Camera* camera = mainCamera()) {
    const Color& bg = camera->backgroundColor;
    SDL_SetRenderDrawColor(renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    CountDrawCall();
    draw::FillRect(renderer, area);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const CameraView view = camera->View(viewport_);
    SortDrawables();
    for (const Sorted& s : sorted_)
      if (s.drawable->visible()) s.drawable->Draw(renderer, *textures_, view);
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i]->Draw(renderer, *textures_, viewport_);
  SDL_RenderSetClipRect(renderer, nullptr);
  if (!rehearsal) lastDrawCalls_ = DrawCallCounter();
}

}  // namespace gh
