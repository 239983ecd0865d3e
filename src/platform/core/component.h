#pragma once
// Components attach to scene objects. Behaviours are the components that the
// engine calls every frame, physics step, contact, pointer event and pause.
#include <cstddef>
#include <cstdint>

#include "platform/core/handle.h"

namespace gh {

class SceneObject;
class Transform;
class World;
struct ComponentType;
struct Contact;         // physics/contact.h
struct TriggerContact;  // physics/contact.h

struct PointerEvent {
  int pointerId = 0;  // 0 mouse, 1.. fingers, -1 keyboard or gamepad binding, -2 script
  // Canvas coordinates: the 1280x720 reference, origin at the centre of the
  // screen, y up like the world (x -640..640, y -360..360).
  float x = 0, y = 0;
  // A finger's reach, in canvas units: a control that takes presses and is
  // smaller than this is hit anywhere in a box this size about its centre.
  // 0 for the mouse, keys and scripts, which hit what they point at.
  float reach = 0;
};

class Component {
 public:
  virtual ~Component() = default;
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  World& world() const;
  const ComponentType& type() const { return *type_; }
  bool created() const { return created_; }
  bool started() const { return started_; }

  // Called once, when the object is first live (see World for the order).
  virtual void OnCreate() {}
  // Engine-side notifications: the object's live state changed after creation,
  // and the object is about to be destroyed (only for created components).
  virtual void OnLiveChanged(bool /*live*/) {}
  virtual void OnRemove() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class HookList;
  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool created_ = false;
  bool started_ = false;
  size_t dispatchIndex_ = 0;    // place in the world's behaviour list
  uint64_t dispatchOrder_ = 0;  // when it joined that list: the order of its hooks
  bool hooked_ = false;         // in the world's per-frame and physics-step lists
};

class Behaviour : public Component {
 public:
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnContactBegin(const Contact&) {}
  virtual void OnTriggerBegin(const TriggerContact&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // Whether a press is what this behaviour is for (a button, a hold button):
  // a finger's reach enlarges only such controls.
  virtual bool TakesPresses() const { return false; }
};

}  // namespace gh
