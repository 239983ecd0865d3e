/*
 * Keeps an object's own state and tells the world about changes only once the object is attached;
 * until then the setters and Add just record them. Parents and children are reached through the
 * transforms, which hold the hierarchy.
 */
#include "platform/core/scene_object.h"

#include "platform/core/world.h"

namespace gh {

SceneObject::SceneObject(World& world, ObjectHandle handle, std::string name)
    : world_(world), handle_(handle), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string tag) {
  if (tag == tag_) return;
  // IndexTag runs when the object already carries the new tag, so the old one is handed over
  // separately.
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  if (attached_) world_.IndexTag(*this, old);
}

void SceneObject::SetActive(bool active) {
  if (active == active_) return;
  active_ = active;
  if (!attached_) return;
  SceneObject* p = parent();
  // A root has no parent to ask and counts as being under a live one.
  world_.UpdateLive(*this, p ? p->live() : true);
}

SceneObject* SceneObject::parent() const {
  Transform* p = transform_.parent();
  return p ? &p->object() : nullptr;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  Transform* t = transform_.Find(name);
  return t ? &t->object() : nullptr;
}

std::string SceneObject::Path() const {
  std::string path = name_;
  for (SceneObject* p = parent(); p; p = p->parent()) path = p->name() + "/" + path;
  return path;
}

Component& SceneObject::Add(const ComponentType& type) {
  std::unique_ptr<Component> c = type.create();
  // Set before the world is told, because the component reaches its transform and world through
  // object_.
  c->object_ = this;
  c->type_ = &type;
  Component& ref = *c;
  components_.push_back(std::move(c));
  if (attached_) world_.OnComponentAdded(ref);
  return ref;
}

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

SceneObject* ObjectHandle::Get() const { return world ? world->Resolve(index, generation) : nullptr; }

}  // namespace gh
