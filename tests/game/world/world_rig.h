#pragma once
// Small worlds for the scenery behaviours: a main camera, a car stand-in
// tagged "Car", and stepping by whole physics steps or frames.
#include <vector>

#include "names/shared_names.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"

namespace gh::test {

constexpr float kPhysicsStep = 0.02f;  // one frame of this length runs exactly one physics step
constexpr float kFrame = 1.0f / 60.0f;

inline SceneObject& AddMainCamera(World& world, Vec3 position, float orthographicSize) {
  SceneObject& o = world.Create("Main Camera");
  o.SetTag("MainCamera");
  o.transform().SetPosition(position);
  o.Add<Camera>().orthographicSize = orthographicSize;
  return o;
}

inline SceneObject& AddTagged(World& world, const char* name, const char* tag, Vec3 position,
                              SceneObject* parent = nullptr) {
  SceneObject& o = world.Create(name, parent);
  o.SetTag(tag);
  o.transform().SetPosition(position);
  return o;
}

inline void MoveBy(SceneObject& o, float dx, float dy = 0) {
  Vec3 p = o.transform().position();
  o.transform().SetPosition({p.x + dx, p.y + dy, p.z});
}

inline std::vector<SceneObject*> AllTagged(World& world, const char* tag) {
  std::vector<SceneObject*> out;
  world.FindAllWithTag(tag, out);
  return out;
}

}  // namespace gh::test
