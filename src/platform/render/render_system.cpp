/*
 * Turns the registered drawables, cameras and overlays into one frame. Render and RenderChanges
 * both set the viewport, have PrepareTextures ready the textures, sometimes by a rehearsal pass,
 * and then run DrawFrame, which goes from the bars to the world to the overlays. Render stops
 * there, while RenderChanges records the frame and compares it with the last one to decide what to
 * replay. DrawWorld keeps a second pair of records in the same way for the scaled world picture.
 * In both pairs the index names the record of the picture that already exists, so it flips only
 * after the comparison.
 */
#include "platform/render/render_system.h"

#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/color_bytes.h"
#include "platform/render/draw_calls.h"
#include "platform/render/draw_record.h"

namespace gh {

// The world picture is a raw SDL texture, and SDL destroys a renderer's textures along with it. So
// the renderer must outlive this object, or ReleaseTextures must have run before the renderer
// went.
RenderSystem::~RenderSystem() { ReleaseWorldPicture(); }

void RenderSystem::SetWorldScale(float scale) { worldScale_ = std::clamp(scale, 0.25f, 1.0f); }

void RenderSystem::ReleaseWorldPicture() {
  if (worldPicture_) SDL_DestroyTexture(worldPicture_);
  worldPicture_ = nullptr;
  worldPictureRenderer_ = nullptr;
}

SDL_Texture* RenderSystem::WorldPicture(SDL_Renderer* renderer, int width, int height) {
  if (worldPicture_ && worldPictureRenderer_ == renderer && worldPictureWidth_ == width &&
      worldPictureHeight_ == height)
    return worldPicture_;
  ReleaseWorldPicture();
  worldRecords_[worldShown_].Reset();  // a new picture holds nothing yet
  if (!SDL_RenderTargetSupported(renderer)) return nullptr;
  worldPicture_ =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!worldPicture_) return nullptr;
  SDL_SetTextureScaleMode(worldPicture_, SDL_ScaleModeLinear);  // stretched smooth, not in blocks
  SDL_SetTextureBlendMode(worldPicture_, SDL_BLENDMODE_NONE);
  StampNewTexture(worldPicture_);
  worldPictureRenderer_ = renderer;
  worldPictureWidth_ = width;
  worldPictureHeight_ = height;
  return worldPicture_;
}

void RenderSystem::AddDrawable(WorldDrawable* d) {
  sorted_.push_back({d, nextSequence_++, d->sortingOrder(), d->depth()});
  // Counts additions only: removing a drawable does not lower it, and PrepareTextures sets it back
  // to zero.
  ++addedSinceFrame_;
}

void RenderSystem::RemoveDrawable(WorldDrawable* d) {
  std::erase_if(sorted_, [d](const Sorted& s) { return s.drawable == d; });
}

void RenderSystem::AddOverlay(RenderOverlay* o) { overlays_.push_back(o); }
void RenderSystem::RemoveOverlay(RenderOverlay* o) { std::erase(overlays_, o); }

void RenderSystem::ReleaseTextures() {
  for (RenderOverlay* o : overlays_) o->ReleaseTextures();
  ReleaseWorldPicture();
  textures_.reset();
}

void RenderSystem::AddCamera(Camera* camera) { cameras_.push_back(camera); }

void RenderSystem::RemoveCamera(Camera* camera) {
  std::erase(cameras_, camera);
  if (mainCamera_ == camera) mainCamera_ = nullptr;
}

// A chosen camera whose object is not live is passed over but not forgotten: mainCamera_ stays
// set, so it takes over again once its object is live.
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

// With order 0, depth 5 draws before depth 2, and both draw before anything of order 1, whatever
// its depth. The sequence settles full ties, so equal drawables do not swap places between frames.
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
    // Shifts later drawables right until the moving one fits. One already in place costs a single
    // comparison, while a newly added one starts at the end and walks back to its place.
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
  // Reads textures_ without a null check, so PrepareTextures creates the cache before asking.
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
  // Starts the count anew each frame, rehearsed or not: seven drawables added before each of two
  // frames never reach the limit of eight.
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
  // With kept pixels and a 1280 x 720 output, 460800 changed pixels are still replayed as pieces;
  // one more makes it a full pass, reported as 921600. An empty change reports 0 even when the
  // renderer does not keep its pixels.
  lastChangedPixels_ = changed.empty() ? 0 : whole ? all : changed.pixels();
  if (!changed.empty()) frame.Replay(whole ? nullptr : &changed);
  // Flips even when nothing was replayed, since the new record then describes the same picture as
  // the old one.
  shown_ = 1 - shown_;
  textures_->EndFrame();
  return !changed.empty();
}

void RenderSystem::DrawFrame(SDL_Renderer* renderer, bool rehearsal) {
  // Zeroed at the start of each pass, so the calls of a rehearsal do not count towards the real
  // frame that follows.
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
  if (Camera* camera = mainCamera()) DrawWorld(renderer, *camera, area, rehearsal);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // Goes by index and reads the size each time, so an overlay registered during another's Draw
  // does not invalidate the loop and is drawn in this same frame.
  for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i]->Draw(renderer, *textures_, viewport_);
  SDL_RenderSetClipRect(renderer, nullptr);
  if (!rehearsal) lastDrawCalls_ = DrawCallCounter();
}

}  // namespace gh

namespace gh {

void RenderSystem::DrawWorld(SDL_Renderer* renderer, Camera& camera, const SDL_Rect& area, bool rehearsal) {
  Viewport view = viewport_;
  SDL_Texture* picture = nullptr;
  if (worldScale_ < 1) {
    // Adding 0.5 rounds to the nearest pixel: a 1280 x 720 viewport at 0.75 gives 960 x 540. The
    // floor of 1 keeps a tiny viewport from asking for a texture with an empty side.
    const int w = std::max(1, static_cast<int>(viewport_.width * worldScale_ + 0.5f));
    const int h = std::max(1, static_cast<int>(viewport_.height * worldScale_ + 0.5f));
    // A rehearsal only learns the textures: it meets them at the sizes the picture needs.
    view = {rehearsal ? viewport_.x : 0, rehearsal ? viewport_.y : 0, w, h, w, h};
    if (!rehearsal) picture = WorldPicture(renderer, w, h);
    // Without a picture to draw into, the world goes straight to the output at full size, whatever
    // worldScale_ says.
    if (!rehearsal && !picture) view = viewport_;
  }
  if (!rehearsal) worldPictured_ = picture != nullptr;
  // The world's draws: into the frame, or noted for its picture.
  DrawRecord& world = worldRecords_[1 - worldShown_];
  if (picture) world.Begin(renderer, view.width, view.height);
  const SDL_Rect inside = picture ? SDL_Rect{0, 0, view.width, view.height} : area;
  const Color& bg = camera.backgroundColor;
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
  CountDrawCall();
  draw::FillRect(renderer, inside);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  const CameraView cameraView = camera.View(view);
  SortDrawables();
  for (const Sorted& s : sorted_)
    if (s.drawable->visible()) s.drawable->Draw(renderer, *textures_, cameraView);
  if (!picture) return;
  world.End();

  // The picture is drawn again where the world changed; a changed picture
  // counts as a new texture, so the frame that copies it differs too.
  const ChangedAreas changed = world.ChangesFrom(worldRecords_[worldShown_]);
  worldShown_ = 1 - worldShown_;
  // Divided once for each side: at a scale of 0.5, 100 changed picture pixels count as 400 output
  // pixels.
  worldChangedPixels_ =
      static_cast<long long>(static_cast<double>(changed.pixels()) / worldScale_ / worldScale_);
  if (!changed.empty() && SDL_SetRenderTarget(renderer, picture) == 0) {
    world.Replay(&changed);
    SDL_SetRenderTarget(renderer, nullptr);
    StampNewTexture(picture);
  }
  SDL_RenderSetClipRect(renderer, &area);
  CountDrawCall();
  draw::Copy(renderer, picture, area);
}

}  // namespace gh
