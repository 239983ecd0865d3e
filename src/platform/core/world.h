#pragma once
// The world owns every scene object and runs the frame:
//   input events (delivered by the caller before Frame) -> physics steps ->
//   first-frame hooks -> per-frame hooks -> system frame work -> scene load
//   work -> routines -> due delayed removals -> end-of-frame removals ->
//   scene replacement. Rendering follows, outside the world.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/hook_list.h"
#include "platform/core/scene_object.h"
#include "platform/core/time.h"

namespace gh {

// Engine services that live beside the objects (physics, rendering, audio...).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void FixedStep(float /*dt*/) {}  // after the physics-step hooks
  virtual void Frame(float /*dt*/) {}      // after the per-frame hooks
  virtual void SceneUnloaded() {}          // the old scene's objects are gone
  // The scene's objects are about to go (every object, at the world's end).
  virtual void SceneUnloading(bool /*keepAliveGoesToo*/) {}
};

struct SceneLoad;  // scene_file.h
struct SceneData;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Objects built in code join the world (and get their creation hooks) at the
  // start of the next frame or at AttachPending, so their fields can be set first.
  SceneObject& Create(std::string name, SceneObject* parent = nullptr);
  void AttachPending();
  // Takes out objects made but never attached (a scene refused half way):
  // no hook has run for them, so they go without one.
  void Discard(const std::vector<SceneObject*>& made);
  // Joins freshly built objects in the given order: all become part of the
  // hierarchy first, then the live ones get their creation hooks in order.
  void Attach(const std::vector<SceneObject*>& inOrder);

  // Behind every handle and component reference, many times a frame.
  SceneObject* Resolve(uint32_t index, uint32_t generation) const {
    if (index >= slots_.size()) return nullptr;
    const Slot& s = slots_[index];
    return s.generation == generation ? s.object.get() : nullptr;
  }
  SceneObject* FindWithTag(std::string_view tag) const;  // first live one
  void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  SceneObject* FindByPath(std::string_view path) const;  // live or not
  // Roots and their subtrees, depth first in creation order.
  void ForEachObject(const std::function<void(SceneObject&)>& fn) const;
  size_t objectCount() const { return objectCount_; }

  // Copies the object's tree at a world pose; references inside the tree are
  // remapped to the copy. The copy is a root object.
  SceneObject& Copy(const SceneObject& original, Vec3 position, float rotation);

  void Remove(SceneObject& object);                      // at the end of this frame
  void Remove(SceneObject& object, float delaySeconds);  // after scaled time

  void Frame(float realDeltaTime);
  // Internal: a transform changed its parent (roots and live state follow).
  void NotifyReparented(SceneObject& o);
  void SendApplicationPause(bool paused);

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void SetTimeScale(float s) { time_.timeScale = s; }

  // A routine runs its first step now, then one step per frame (also at time
  // scale 0) until it returns false or its owner is removed.
  using RoutineStep = std::function<bool()>;
  int StartRoutine(Component& owner, RoutineStep step);
  void StopRoutine(int id);

  // Events handled outside a frame (input, the application pause) run inside
  // a dispatch. A scene load asked for by a handler then waits until the
  // outermost dispatch ends: the objects whose hooks are running, and the
  // caller's pointers to them, stay valid until the handlers are done.
  class Dispatch {
   public:
    explicit Dispatch(World& world) : world_(world) { ++world_.dispatchDepth_; }
    ~Dispatch() { world_.EndDispatch(); }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

   private:
    World& world_;
  };

  // Scenes by name from assets/scenes/NAME.json.
  // Replaces the scene at the end of the frame or of the dispatch it is asked
  // for in; asked for outside both, at once (throwing SceneError).
  void LoadScene(const std::string& name);
  void LoadSceneNow(const std::string& name);  // replaces it at once; throws SceneError
  // (A load asked for during a frame that fails leaves the current scene running.)
  std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
  const std::string& sceneName() const { return sceneName_; }
  // Errors of a load that was requested during a frame (empty when fine).
  const std::string& lastLoadError() const { return lastLoadError_; }

  template <class S>
  S& System() {
    if (S* found = FindSystem<S>()) return *found;
    auto s = std::make_unique<S>(*this);
    S& ref = *s;
    const size_t slot = SystemSlot<S>();
    if (systemsBySlot_.size() <= slot) systemsBySlot_.resize(slot + 1, nullptr);
    systemsBySlot_[slot] = s.get();
    systems_.push_back(std::move(s));
    return ref;
  }
  // Found every frame by sprites, cameras and level objects: one look into a
  // vector by the type's own number, no hashing of its name.
  template <class S>
  S* FindSystem() const {
    const size_t slot = SystemSlot<S>();
    return slot < systemsBySlot_.size() ? static_cast<S*>(systemsBySlot_[slot]) : nullptr;
  }

  // Every live, created behaviour in attach order (for hook dispatch by systems).
  template <class F>
  void ForEachLiveBehaviour(F&& fn) const {
    for (size_t i = 0, n = behaviours_.size(); i < n; ++i) {
      Behaviour* b = behaviours_[i];
      if (b && b->created() && b->object().live()) fn(*b);
    }
  }

 private:
  friend class SceneObject;
  struct Slot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 1;
  };
  struct DelayedRemoval {
    ObjectHandle object;
    float remaining;
    long long frameAdded;
  };
  struct Routine {
    int id;
    ObjectHandle owner;
    RoutineStep step;
    bool stopped = false;
  };

  void UpdateLive(SceneObject& o, bool parentLive);
  void CreateComponent(Component& c);
  void AddToDispatch(Behaviour& b);  // joins the behaviour list
  // Lists or unlists a started behaviour for the per-frame and physics-step hooks.
  void SetHooked(Behaviour& b, bool hooked);
  void OnComponentAdded(Component& c);
  void IndexTag(SceneObject& o, const std::string& oldTag);
  void UnindexTag(SceneObject& o);
  void PhysicsSteps();
  void RunFirstFrameHooks();
  void RunFrameHooks();
  void RunRoutines();
  void RunDelayedRemovals();
  void RunRemovals();
  void Destroy(SceneObject& o);
  void ReplaceScene(const std::string& name, const SceneData& data);
  void CompactLists();
  void EndDispatch();
  void ReplaceRequestedScene();
  void AdvanceLoad();
  void NoteLoadError(const std::string& error);
  SceneObject& CopyTree(const SceneObject& original, SceneObject* parent,
                        std::vector<std::pair<const SceneObject*, SceneObject*>>& map);

  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> pending_;
  size_t objectCount_ = 0;
  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<SceneObject*>, TagHash, std::equal_to<>> tagIndex_;
  std::vector<Behaviour*> behaviours_;
  uint64_t nextDispatchOrder_ = 0;
  HookList frameHooks_;
  HookList physicsStepHooks_;
  std::vector<Behaviour*> unstarted_;
  std::vector<SceneObject*> removals_;
  std::vector<DelayedRemoval> delayed_;
  std::vector<Routine> routines_;
  int nextRoutineId_ = 1;
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  // A system type's number, the same in every world, given on its first use.
  static size_t NextSystemSlot();
  template <class S>
  static size_t SystemSlot() {
    static const size_t slot = NextSystemSlot();
    return slot;
  }
  std::vector<WorldSystem*> systemsBySlot_;
  Time time_;
  float accumulator_ = 0;
  bool inFrame_ = false;
  int dispatchDepth_ = 0;
  bool sceneLoaded_ = false;  // until the new scene's first frame
  std::string sceneName_;
  std::string requestedScene_;
  std::string lastLoadError_;
  std::shared_ptr<SceneLoad> asyncLoad_;
};

}  // namespace gh
