#pragma once
// Weak references to scene objects and their components. A handle to a removed
// object reads as empty; it never dangles.
#include <cstdint>

namespace gh {

class World;
class SceneObject;

struct ObjectHandle {
  World* world = nullptr;
  uint32_t index = 0;
  uint32_t generation = 0;

  SceneObject* Get() const;  // null once the object is removed
  explicit operator bool() const { return Get() != nullptr; }
  SceneObject* operator->() const { return Get(); }
  bool operator==(const ObjectHandle& o) const {
    return world == o.world && index == o.index && generation == o.generation;
  }
};

// A component reference: valid while the owning object exists.
template <class T>
struct Ref {
  ObjectHandle owner;
  T* component = nullptr;

  Ref() = default;
  Ref(ObjectHandle o, T* c) : owner(o), component(c) {}
  T* Get() const { return owner.Get() ? component : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  void Reset() { *this = Ref(); }
};

}  // namespace gh
