/*
 * Runs a pointer handler on each created behaviour of a live object, in component order, stopping
 * once the object goes away, and finds an object from a tag or a path.
 */
#include "platform/input/pointer_dispatch.h"

namespace gh {

namespace {
template <class F>
void ForEachBehaviourOf(SceneObject& target, F&& fn) {
  if (!target.live()) return;
  World::Dispatch dispatch(target.world());
  ObjectHandle h = target.handle();
  const auto& components = target.components();
  for (size_t i = 0; i < components.size(); ++i) {
    if (!h.Get() || !target.live()) return;  // an earlier handler removed or hid it
    if (auto* b = dynamic_cast<Behaviour*>(components[i].get()); b && b->created()) fn(*b);
  }
}
}  // namespace

void SendPointerDown(SceneObject& target, const PointerEvent& e) {
  ForEachBehaviourOf(target, [&](Behaviour& b) { b.OnPointerDown(e); });
}

void SendPointerUp(SceneObject& target, const PointerEvent& e) {
  ForEachBehaviourOf(target, [&](Behaviour& b) { b.OnPointerUp(e); });
}

SceneObject* FindTarget(World& world, std::string_view target) {
  // Text without a slash is tried as a tag first and, when no object has it, as a path.
  if (target.find('/') == std::string_view::npos)
    if (SceneObject* tagged = world.FindWithTag(target)) return tagged;
  return world.FindByPath(target);
}

}  // namespace gh
