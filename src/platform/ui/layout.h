#pragma once
// Where a control sits on its canvas. A control's frame has its origin at its
// pivot; its transform's local position offsets that pivot from the anchor
// point in the parent's rect (the nearest ancestor with a RectControl, or the
// canvas), then its local rotation and scale apply about the pivot. An object
// without a RectControl between canvas and control acts as a group that fills
// its parent's rect.
#include "platform/core/scene_object.h"
#include "platform/ui/rect.h"

namespace gh {

class Canvas;

struct ControlPlacement {
  Affine toCanvas;                 // the object's local frame to canvas coordinates
  Rect local;                      // the object's rect in its local frame
  const Canvas* canvas = nullptr;  // the nearest canvas above; null when there is none
};

ControlPlacement PlaceObject(const SceneObject& object);

// Bounds of a local rect mapped through `m`.
Rect BoundsOf(const Affine& m, const Rect& local);

}  // namespace gh
