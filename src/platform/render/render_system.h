#pragma once
// Draws the world through the main camera, then the overlays (the user
// interface), into an SDL renderer: a window's or a software one for
// headless frames and screenshots.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/render/draw_record.h"
#include "platform/render/texture_cache.h"
#include "platform/render/viewport.h"

namespace gh {

class Camera;

// Something drawn on top of the world, in order of registration (the UI).
class RenderOverlay {
 public:
  virtual ~RenderOverlay() = default;
  virtual void Draw(SDL_Renderer* renderer, TextureCache& textures, const Viewport& viewport) = 0;
  // Lets go of textures made with the renderer, before it is destroyed.
  virtual void ReleaseTextures() {}
};

// A world-space drawable (sprite, terrain, particles): sorted by sorting
// order, then by depth (larger z is farther, drawn first).
class WorldDrawable {
 public:
  virtual ~WorldDrawable() = default;
  virtual int sortingOrder() const = 0;
  virtual float depth() const = 0;
  virtual bool visible() const = 0;
  virtual void Draw(SDL_Renderer* renderer, TextureCache& textures, const struct CameraView& view) = 0;
};

// The camera's mapping from world units to output pixels for this frame.
struct CameraView {
  Vec3 position;           // camera centre
  float orthographicSize;  // half the visible height in world units
  float aspect;            // width / height of the viewport
  Viewport viewport;
  float pixelsPerUnit() const { return static_cast<float>(viewport.height) / (2.0f * orthographicSize); }
  SDL_FPoint ToScreen(Vec2 world) const {
    float ppu = pixelsPerUnit();
    return {viewport.x + viewport.width * 0.5f + (world.x - position.x) * ppu,
            viewport.y + viewport.height * 0.5f - (world.y - position.y) * ppu};
  }
  Vec2 ToWorld(SDL_FPoint screen) const {
    float ppu = pixelsPerUnit();
    return {position.x + (screen.x - viewport.x - viewport.width * 0.5f) / ppu,
            position.y - (screen.y - viewport.y - viewport.height * 0.5f) / ppu};
  }
  // The world rectangle in view: min and max corners.
  Vec2 min() const { return {position.x - orthographicSize * aspect, position.y - orthographicSize}; }
  Vec2 max() const { return {position.x + orthographicSize * aspect, position.y + orthographicSize}; }
  // Whether a world box (centre, size) touches the view.
  bool Overlaps(Vec2 center, Vec2 size) const {
    Vec2 lo = min(), hi = max();
    return center.x + size.x * 0.5f >= lo.x && center.x - size.x * 0.5f <= hi.x &&
           center.y + size.y * 0.5f >= lo.y && center.y - size.y * 0.5f <= hi.y;
  }
};

class RenderSystem : public WorldSystem {
 public:
  explicit RenderSystem(World& world) : world_(world) {}
  ~RenderSystem() override;

  void AddDrawable(WorldDrawable* d);
  void RemoveDrawable(WorldDrawable* d);
  void AddOverlay(RenderOverlay* o);
  void RemoveOverlay(RenderOverlay* o);

  // Cameras register themselves. The main camera is the one set here while it
  // is live, else the first live camera on an object tagged "MainCamera",
  // else the first live camera.
  void AddCamera(Camera* camera);
  void RemoveCamera(Camera* camera);
  void SetMainCamera(Camera* camera) { mainCamera_ = camera; }
  Camera* mainCamera() const;
  // The main camera's view of the current viewport; false without a camera.
  bool MainView(CameraView& out) const;

  // The size of the output in pixels, as the game sees "the screen".
  int screenWidth() const { return viewport_.outputWidth; }
  int screenHeight() const { return viewport_.outputHeight; }
  const Viewport& viewport() const { return viewport_; }
  // Sets the output size without drawing (the window loop calls it on resize).
  void SetOutputSize(int outputWidth, int outputHeight);

  // The share of the viewport's pixels, along each side, that the world is
  // drawn at (0.25..1): below 1 it is drawn into a smaller picture and
  // stretched to the viewport, while the overlays stay at full sharpness.
  void SetWorldScale(float scale);
  float worldScale() const { return worldScale_; }

  // Draws one frame into `renderer` of outputWidth x outputHeight pixels.
  void Render(SDL_Renderer* renderer, int outputWidth, int outputHeight);

  // Draws one frame like Render, onto the picture shown, which holds the last
  // frame drawn this way: a frame that would draw the same picture draws
  // nothing, and where the renderer keeps its pixels from frame to frame
  // (`keepsPixels`: a software window does, a GPU's back buffer does not)
  // only the areas that changed are drawn again. `onTop` draws last (the
  // window's own notices), recorded with the frame. Returns false when
  // nothing was drawn: the picture shown is still the right one.
  bool RenderChanges(SDL_Renderer* renderer, int outputWidth, int outputHeight, bool keepsPixels,
                     const std::function<void(SDL_Renderer*)>& onTop = {});
  // The picture shown is no longer the one RenderChanges last drew (the
  // window was exposed or resized, or drawn some other way): the next
  // RenderChanges draws all of it.
  void ForgetShownPicture() { records_[shown_].Reset(); }
  // The pixels the last RenderChanges drew (0: none, the output's area: all).
  long long lastChangedPixels() const { return lastChangedPixels_; }
  // The output pixels the world's changes of the last frame cover: with the
  // world drawn at a share of the pixels (SetWorldScale), the picture's
  // changed areas as they are stretched; else lastChangedPixels().
  long long lastWorldChangedPixels() const {
    return worldPictured_ ? worldChangedPixels_ : lastChangedPixels_;
  }
  TextureCache* textures() { return textures_.get(); }
  // The draw calls the last Render handed to SDL.
  int lastDrawCalls() const { return lastDrawCalls_; }
  // Lets go of every texture, the overlays' too; call it before destroying
  // the renderer while the world lives on.
  void ReleaseTextures();

 private:
  struct Sorted {
    WorldDrawable* drawable;
    uint32_t sequence;  // registration order breaks ties
    int order;
    float depth;
  };
  static bool DrawsBefore(const Sorted& a, const Sorted& b);
  void SortDrawables();
  // `rehearsal`: drawn into a one-pixel clip, only to learn what textures the
  // frame needs (TextureCache::StartCollecting).
  void DrawFrame(SDL_Renderer* renderer, bool rehearsal);
  bool WorthRehearsing(bool freshCache) const;
  // The textures for this renderer, and the ones a new scene meets, made.
  void PrepareTextures(SDL_Renderer* renderer);
  // The world through the camera into `area`, scaled by worldScale_ when it
  // is below 1 (and the renderer can draw into a texture).
  void DrawWorld(SDL_Renderer* renderer, Camera& camera, const SDL_Rect& area, bool rehearsal);
  SDL_Texture* WorldPicture(SDL_Renderer* renderer, int width, int height);
  void ReleaseWorldPicture();

  World& world_;
  std::vector<Sorted> sorted_;
  uint32_t nextSequence_ = 0;
  std::vector<RenderOverlay*> overlays_;
  std::vector<Camera*> cameras_;
  Camera* mainCamera_ = nullptr;
  Viewport viewport_;
  std::unique_ptr<TextureCache> textures_;
  int lastDrawCalls_ = 0;
  int addedSinceFrame_ = 0;  // drawables
  // The frame being drawn and the one shown, swapped each RenderChanges.
  DrawRecord records_[2];
  int shown_ = 0;
  long long lastChangedPixels_ = 0;
  float worldScale_ = 1;
  SDL_Texture* worldPicture_ = nullptr;  // the scaled world's picture, kept while its size holds
  SDL_Renderer* worldPictureRenderer_ = nullptr;
  int worldPictureWidth_ = 0, worldPictureHeight_ = 0;
  // The world's draws into its picture, this frame's and the last: the
  // picture is drawn again only where they differ.
  DrawRecord worldRecords_[2];
  int worldShown_ = 0;
  long long worldChangedPixels_ = 0;
  bool worldPictured_ = false;  // the last frame drew the world into its picture
};

}  // namespace gh
