/*
 * Measures the smoke's x and y distance from the tagged source once at the start, then places it
 * at that distance again on each frame. Without a source the frames do nothing.
 */
#include "world/white_smoke.h"

#include "names/shared_names.h"

namespace gh {

void WhiteSmoke::Describe(FieldBuilder<WhiteSmoke>& f) {
  f.State("smokeSourceObject", &WhiteSmoke::smokeSourceObject)
      .State("offsetX", &WhiteSmoke::offsetX)
      .State("offsetY", &WhiteSmoke::offsetY);
}

void WhiteSmoke::OnStart() {
  SceneObject* source = world().FindWithTag(names::tag::kSmokeSource);
  if (!source) return;
  smokeSourceObject = source->handle();
  Vec3 own = transform().position(), s = source->transform().position();
  offsetX = own.x - s.x;
  offsetY = own.y - s.y;
}

void WhiteSmoke::OnFrame() {
  SceneObject* source = smokeSourceObject.Get();
  if (!source) return;
  Vec3 s = source->transform().position();
  // The depth is not kept: z becomes 0 wherever the smoke started.
  transform().SetPosition({s.x + offsetX, s.y + offsetY, 0});
}

GH_COMPONENT(WhiteSmoke);

}  // namespace gh
