#pragma once
// An orthographic camera: it sits at its object's position, looks along +z,
// and shows orthographicSize world units above and below its centre. The
// picture is 16:9, so the visible width is 2 x orthographicSize x aspect().
#include "platform/core/scene_object.h"
#include "platform/render/render_system.h"

namespace gh {

class Camera : public Component {
 public:
  // A closer view would put more than a few thousand pixels in a world unit.
  static constexpr float kMinOrthographicSize = 0.01f;
  float orthographicSize = 10;
  Color backgroundColor{0.08f, 0.07f, 0.14f, 1};

  static void Describe(FieldBuilder<Camera>& b);

  // Width over height of the picture (16:9 whatever the window's shape).
  float aspect() const;
  CameraView View(const Viewport& viewport) const;
  // Between world coordinates and output pixels of the current viewport.
  Vec2 WorldToScreen(Vec3 worldPoint) const;
  Vec3 ScreenToWorld(Vec2 screenPx) const;

  void OnCreate() override;
  void OnRemove() override;

 private:
  // The render system's viewport, or the default one without a render system.
  Viewport CurrentViewport() const;
};

}  // namespace gh
