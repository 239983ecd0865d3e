#pragma once
// Triangles for SDL_RenderGeometry, cut down to the output first where they
// reach far beyond it. The software renderer (headless frames, screenshots)
// works on a textured triangle's whole bounding box, so one millions of pixels
// wide (a sprite scaled up, a camera zoomed right in) would ask it for
// terabytes; what lies outside the output is never seen anyway.
#include <SDL.h>

namespace gh {

// Like SDL_RenderGeometry with indices (every three one triangle). Triangles
// within the output's neighbourhood go through untouched.
void RenderGeometryClipped(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                           int vertexCount, const int* indices, int indexCount);

// Whether every point lies within the neighbourhood of the output that is
// drawn without cutting.
bool WithinDrawableArea(SDL_Renderer* renderer, const SDL_FPoint* points, int count);

}  // namespace gh
