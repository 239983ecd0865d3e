/*
 * Extends a background strip by copying the object next to itself when the camera nears an end.
 * The start step works out the width that both the edge test and the placing of copies use. Two
 * flags record which sides are taken, and once both are set the frame update has nothing left to
 * do.
 */
#include "world/tiling.h"

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/sprite_renderer.h"

namespace gh {

void Tiling::Describe(FieldBuilder<Tiling>& f) {
  f.Field("offsetX", &Tiling::offsetX)
      .Field("hasARightBuddy", &Tiling::hasARightBuddy)
      .Field("hasALeftBuddy", &Tiling::hasALeftBuddy)
      .Field("reverseScale", &Tiling::reverseScale)
      .State("spriteWidth", &Tiling::spriteWidth)
      .State("cam", &Tiling::cam)
      .State("myTransform", &Tiling::myTransform);
}

void Tiling::OnCreate() {
  if (Camera* main = world().System<RenderSystem>().mainCamera()) {
    cam = main->object().handle();
    camera = Ref<Camera>(cam, main);
  }
  myTransform = object().handle();
}

void Tiling::OnStart() {
  // The sprite's own width, without the object's scale, times a fixed 3.
  SpriteRenderer* sprite = object().Get<SpriteRenderer>();
  if (!sprite) return;
  float scaleX = std::fabs(transform().lossyScale().x);
  // Dividing the bounds by the scale recovers the unscaled width when the sprite has no size; a
  // zero scale gives 0 instead of a division by zero.
  float ownWidth = sprite->size.x > 0 ? sprite->size.x : (scaleX > 0 ? sprite->bounds().size.x / scaleX : 0);
  spriteWidth = 3 * ownWidth;
}

void Tiling::OnFrame() {
  if (hasALeftBuddy && hasARightBuddy) return;
  Camera* main = camera.Get();
  if (!main) return;
  // Half the view's width: the picture is letterboxed to the camera's aspect,
  // whatever the window's shape.
  float ext = main->orthographicSize * main->aspect();
  float x = transform().position().x;
  // The camera x at which the view's right side meets the strip's end. With x 0, width 60 and half
  // view 10 this is 20; offsetX 2 triggers the copy at 18, with 2 units of strip still unseen.
  float rightEdge = (x + spriteWidth / 2) - ext;
  float leftEdge = (x - spriteWidth / 2) + ext;
  float camX = main->transform().position().x;
  if (camX >= rightEdge - static_cast<float>(offsetX) && !hasARightBuddy) {
    MakeNewBuddy(1);
    hasARightBuddy = true;
  } else if (camX <= leftEdge + static_cast<float>(offsetX) && !hasALeftBuddy) {
    MakeNewBuddy(-1);
    hasALeftBuddy = true;
  }
}

void Tiling::MakeNewBuddy(int32_t rightOrLeft) {
  Vec3 p = transform().position();
  // Centres lie one full width apart, so a strip at 0 with width 60 puts its copies at 60 and -60.
  Vec3 at{p.x + spriteWidth * static_cast<float>(rightOrLeft), p.y, p.z};
  SceneObject& buddy = world().Copy(object(), at, transform().rotation());
  // Mirroring makes neighbours meet with the same side of the picture at the seam.
  if (reverseScale) {
    Vec3 s = buddy.transform().localScale();
    buddy.transform().SetLocalScale({-s.x, s.y, s.z});
  }
  buddy.transform().SetParent(transform().parent(), true);
  // The copy's side facing this object is marked as taken, or it could place another copy back on
  // top of this one.
  if (Tiling* t = buddy.Get<Tiling>()) {
    if (rightOrLeft >= 1)
      t->hasALeftBuddy = true;
    else
      t->hasARightBuddy = true;
  }
}

GH_COMPONENT(Tiling);

}  // namespace gh
