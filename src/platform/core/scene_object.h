#pragma once
// A scene object: name, tag, own active flag, transform and components.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "platform/core/type_registry.h"

namespace gh {

class SceneObject {
 public:
  SceneObject(World& world, ObjectHandle handle, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);

  bool activeSelf() const { return active_; }
  void SetActive(bool active);
  // Own flag and every ancestor's are set, and the object is in the world.
  bool live() const { return live_; }
  bool removed() const { return markedForRemoval_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const;
  SceneObject* FindChild(std::string_view name) const;  // direct children only
  std::string Path() const;                             // "Canvas/PausePanel/Resume"

  World& world() const { return world_; }
  ObjectHandle handle() const { return handle_; }

  // Survives scene loads (a root object only).
  void SetKeepAlive(bool keep) { keepAlive_ = keep; }
  bool keepAlive() const { return keepAlive_; }

  template <class T>
  T* Get() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  Ref<T> GetRef() const {
    return Ref<T>(handle_, Get<T>());
  }
  // Finds T on this object or the nearest ancestor that has one.
  template <class T>
  T* GetInParents() const {
    for (const SceneObject* o = this; o; o = o->parent())
      if (T* t = o->Get<T>()) return t;
    return nullptr;
  }
  template <class T>
  T& Add() {
    return static_cast<T&>(Add(TypeRegistry::Get().Of<T>()));
  }
  Component& Add(const ComponentType& type);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class World;
  World& world_;
  ObjectHandle handle_;
  std::string name_;
  std::string tag_;
  bool active_ = true;
  bool live_ = false;
  bool attached_ = false;  // joined the world's hierarchy and hooks
  bool markedForRemoval_ = false;
  bool keepAlive_ = false;
  size_t rootIndex_ = 0;  // where it last joined the world's roots (a hint)
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace gh
