#pragma once
// A sprite drawn centred on its object, turned by the object's world rotation
// and stretched by its world scale. `size` is in world units; 0,0 takes the
// sprite's own size at 100 pixels per unit.
#include "platform/core/scene_object.h"
#include "platform/render/render_system.h"

namespace gh {

class SpriteRenderer : public Component, public WorldDrawable {
 public:
  static constexpr float kPixelsPerUnit = 100;

  AssetPath sprite;
  Vec2 size{0, 0};
  Color color{1, 1, 1, 1};  // tint, alpha included
  bool flipX = false;
  bool flipY = false;

  static void Describe(FieldBuilder<SpriteRenderer>& b);

  // The world box around the drawn sprite (axis-aligned, rotation included).
  struct Bounds {
    Vec2 center, size;
  };
  Bounds bounds() const;
  // Width and height in world units before rotation, scale included.
  Vec2 worldSize() const;

  int sortingOrder() const override { return order_; }
  void SetSortingOrder(int order) { order_ = order; }
  float depth() const override { return transform().position().z; }
  bool visible() const override;
  void Draw(SDL_Renderer* renderer, TextureCache& textures, const CameraView& view) override;

  void OnCreate() override;
  void OnRemove() override;

 private:
  // The same for a known world scale, so Draw reads the hierarchy once.
  Vec2 WorldSize(Vec3 lossyScale) const;
  Bounds BoundsFor(Vec2 worldSize) const;

  int order_ = 0;  // the "sortingOrder" field
};

}  // namespace gh
