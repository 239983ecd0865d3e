#pragma once
// The ground of a course: a surface polyline in the object's local space (any
// x order), filled down to a bottom line, optionally covered by a tiled
// texture, with a thick outline along the surface. Only the part in the
// camera's view is built each frame, so a course thousands of units long
// costs what the screen shows.
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/render/render_system.h"
#include "platform/render/terrain_mesh.h"

namespace gh {

class TerrainRenderer : public Component, public WorldDrawable {
 public:
  std::vector<Vec2> points;
  float bottom = -30;
  Color fillColor{0.24f, 0.17f, 0.12f, 1};
  AssetPath fillSprite;
  Vec2 fillTileSize{8, 8};  // world units
  Color outlineColor{0.1f, 0.07f, 0.05f, 1};
  float outlineWidth = 0.25f;  // world units

  static void Describe(FieldBuilder<TerrainRenderer>& b);

  int sortingOrder() const override { return order_; }
  void SetSortingOrder(int order) { order_ = order; }
  float depth() const override { return transform().position().z; }
  bool visible() const override { return object().live() && points.size() >= 2; }
  void Draw(SDL_Renderer* renderer, TextureCache& textures, const CameraView& view) override;
  // Triangles sent to the renderer by the last Draw (the view's share of the course).
  int trianglesDrawn() const { return trianglesDrawn_; }

  void OnCreate() override;
  void OnRemove() override;

 private:
  // The surface sorted by x, rebuilt when `points` changes.
  const std::vector<Vec2>& SortedPoints();
  SurfaceSpan VisibleSpan(const CameraView& view, const Affine& toLocal);
  void Flush(SDL_Renderer* renderer, SDL_Texture* texture);

  int order_ = 0;  // the "sortingOrder" field
  std::vector<Vec2> seen_;
  std::vector<Vec2> sorted_;
  MeshBuffers mesh_;
  int trianglesDrawn_ = 0;
};

}  // namespace gh
