#pragma once
// Triangles of a terrain: the filled band between its surface and a bottom
// line, the tiles of a texture laid over that band, and a thick outline along
// the surface. Points are in the terrain's local space sorted by x; `toScreen`
// maps them to output pixels. Buffers are reused from frame to frame.
#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/core/transform.h"

namespace gh {

struct MeshBuffers {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
  void Clear() {
    vertices.clear();
    indices.clear();
  }
  // Draws and clears; texture may be null.
  void Flush(SDL_Renderer* renderer, SDL_Texture* texture);
};

struct SurfaceSpan {
  const Vec2* points;  // sorted by x
  size_t count;
  float bottom;  // local y the fill reaches down to
};

void AppendFill(MeshBuffers& out, SurfaceSpan span, const Affine& toScreen, SDL_Color color);
// Tiles of tileSize local units, anchored at the local origin.
void AppendTiles(MeshBuffers& out, SurfaceSpan span, Vec2 tileSize, const Affine& toScreen);
void AppendOutline(MeshBuffers& out, SurfaceSpan span, const Affine& toScreen, float widthPx,
                   SDL_Color color);

}  // namespace gh
