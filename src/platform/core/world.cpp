#include "platform/core/world.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <unordered_set>

#include "platform/core/scene_file.h"
#include "platform/text/log.h"

namespace gh {

namespace {

// Behaviours are told apart by their registered type, not by a cast per component.
Behaviour* AsBehaviour(Component& c) { return c.type().isBehaviour ? static_cast<Behaviour*>(&c) : nullptr; }

// Where the object last joined the roots is tried first (a scene's objects
// are all made as roots, then placed under their parents one by one); else
// searched from the back: a re-parent or removal mostly concerns a recent
// root (an object just created under its parent, a copy).
std::vector<SceneObject*>::iterator FindRoot(std::vector<SceneObject*>& roots, const SceneObject& o,
                                             size_t hint) {
  if (hint < roots.size() && roots[hint] == &o) return roots.begin() + static_cast<std::ptrdiff_t>(hint);
  auto it = std::find(roots.rbegin(), roots.rend(), &o);
  return it == roots.rend() ? roots.end() : std::prev(it.base());
}

}  // namespace

World::World() = default;

size_t World::NextSystemSlot() {
  static std::atomic<size_t> next{0};
  return next++;
}

World::~World() {
  for (auto& s : systems_) s->SceneUnloading(true);
  // Destroy in reverse so children and later objects go first.
  std::vector<SceneObject*> roots = roots_;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it)
    if (*it) Destroy(**it);
  systems_.clear();
}

SceneObject& World::Create(std::string name, SceneObject* parent) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  Slot& slot = slots_[index];
  slot.object =
      std::make_unique<SceneObject>(*this, ObjectHandle{this, index, slot.generation}, std::move(name));
  SceneObject& o = *slot.object;
  ++objectCount_;
  o.rootIndex_ = roots_.size();
  roots_.push_back(&o);
  if (parent) o.transform().SetParent(&parent->transform(), false);
  pending_.push_back(&o);
  return o;
}

void World::AttachPending() {
  if (pending_.empty()) return;
  std::vector<SceneObject*> batch;
  // Swapped out first: objects created by hooks during Attach land in the emptied queue and wait
  // for the next call.
  batch.swap(pending_);
  Attach(batch);
}

// Works in separate passes, so that the whole batch is indexed and has its live flag before the
// first OnCreate runs. A hook can therefore find any live tagged object of the same batch. Objects
// already attached are skipped.
void World::Attach(const std::vector<SceneObject*>& inOrder) {
  std::vector<SceneObject*> fresh;
  fresh.reserve(inOrder.size());
  for (SceneObject* o : inOrder) {
    if (o->attached_) continue;
    o->attached_ = true;
    fresh.push_back(o);
    if (!o->tag_.empty()) IndexTag(*o, "");
    for (auto& c : o->components_)
      if (Behaviour* b = AsBehaviour(*c)) AddToDispatch(*b);
  }
  pending_.erase(
      std::remove_if(pending_.begin(), pending_.end(), [](SceneObject* o) { return o->attached_; }),
      pending_.end());
  for (SceneObject* o : fresh) {
    bool live = o->attached_;
    // Live means active and attached all the way up to the root.
    for (const SceneObject* p = o; p && live; p = p->parent()) live = p->active_ && p->attached_;
    o->live_ = live;
  }
  for (SceneObject* o : fresh) {
    // Checked again here because an earlier OnCreate may have deactivated or removed this object.
    if (!o->live_ || o->markedForRemoval_) continue;
    // Indexed, since OnCreate may add components and move the vector. Those are created on being
    // added, and created_ keeps them from getting the hook twice.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.created_) CreateComponent(c);
    }
  }
}

void World::CreateComponent(Component& c) {
  // Set before the hook, so that anything the hook triggers does not create this component again.
  c.created_ = true;
  if (Behaviour* b = AsBehaviour(c)) unstarted_.push_back(b);
  c.OnCreate();
}

void World::AddToDispatch(Behaviour& b) {
  b.dispatchIndex_ = behaviours_.size();
  b.dispatchOrder_ = nextDispatchOrder_++;
  behaviours_.push_back(&b);
}

void World::SetHooked(Behaviour& b, bool hooked) {
  if (b.hooked_ == hooked) return;
  b.hooked_ = hooked;
  const ComponentType& type = b.type();
  if (type.hasFrameHook) hooked ? frameHooks_.Add(b) : frameHooks_.Drop(b);
  if (type.hasPhysicsStepHook) hooked ? physicsStepHooks_.Add(b) : physicsStepHooks_.Drop(b);
}

// Meant for an object that is already attached: Attach lists the behaviours of the others itself,
// and a call before that would list them twice. On an object that is not live, creation waits for
// UpdateLive.
void World::OnComponentAdded(Component& c) {
  if (Behaviour* b = AsBehaviour(c)) AddToDispatch(*b);
  if (c.object().live_) CreateComponent(c);
}

void World::UpdateLive(SceneObject& o, bool parentLive) {
  bool live = parentLive && o.active_ && o.attached_;
  if (live == o.live_) return;
  o.live_ = live;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (live && !c.created_) {
      CreateComponent(c);
    } else if (c.created_) {
      if (Behaviour* b = AsBehaviour(c); b && b->started_) SetHooked(*b, live);
      c.OnLiveChanged(live);
    }
  }
  std::vector<Transform*> children = o.transform_.children();
  for (Transform* child : children) UpdateLive(child->object(), o.live_);
}

void World::NotifyReparented(SceneObject& o) {
  bool isRoot = o.parent() == nullptr;
  auto it = FindRoot(roots_, o, o.rootIndex_);
  if (isRoot && it == roots_.end()) {
    o.rootIndex_ = roots_.size();
    roots_.push_back(&o);
  }
  // A gap rather than an erase: a scene's objects are made as roots and then
  // placed under their parents one by one, and each erase would move the rest.
  if (!isRoot && it != roots_.end()) *it = nullptr;
  if (o.attached_) {
    SceneObject* p = o.parent();
    UpdateLive(o, p ? p->live_ : true);
  }
}

// Call after tag_ has changed, passing the previous tag so its entry can be dropped. Attach passes
// an empty one, as nothing is indexed yet.
void World::IndexTag(SceneObject& o, const std::string& oldTag) {
  if (!oldTag.empty()) {
    auto it = tagIndex_.find(oldTag);
    if (it != tagIndex_.end()) std::erase(it->second, &o);
  }
  if (!o.tag_.empty()) tagIndex_[o.tag_].push_back(&o);
}

void World::UnindexTag(SceneObject& o) {
  if (o.tag_.empty()) return;
  auto it = tagIndex_.find(o.tag_);
  if (it != tagIndex_.end()) std::erase(it->second, &o);
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  auto it = tagIndex_.find(tag);
  if (it == tagIndex_.end()) return nullptr;
  // Objects that are not live stay indexed and are skipped here, so switching them on or off needs
  // no index work.
  for (SceneObject* o : it->second)
    if (o->live_) return o;
  return nullptr;
}

void World::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  out.clear();
  auto it = tagIndex_.find(tag);
  if (it == tagIndex_.end()) return;
  for (SceneObject* o : it->second)
    if (o->live_) out.push_back(o);
}

// Splits the path at slashes: for "Hud/Bar/Icon" it finds the root "Hud", then its child "Bar",
// then "Icon". If the rest is not found under one root, the next root of the same name is tried.
// Among children of one name, only the one FindChild returns is followed.
SceneObject* World::FindByPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (SceneObject* root : roots_) {
    if (!root || root->name() != first) continue;
    SceneObject* o = root;
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    while (o && !rest.empty()) {
      size_t next = rest.find('/');
      o = o->FindChild(rest.substr(0, next));
      rest = next == std::string_view::npos ? std::string_view{} : rest.substr(next + 1);
    }
    if (o) return o;
  }
  return nullptr;
}

// Visits parents before their children and siblings in order. The callback must not create
// objects, because Create appends to the root list being iterated.
void World::ForEachObject(const std::function<void(SceneObject&)>& fn) const {
  std::vector<SceneObject*> stack;
  for (SceneObject* root : roots_) {
    if (!root) continue;
    stack.push_back(root);
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      fn(*o);
      const auto& children = o->transform().children();
      // Pushed in reverse so that the first child is popped first.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->object());
    }
  }
}

// Builds the objects and default-constructed components only; field values follow in Copy. Parents
// enter the map before their children, which also sets the order of attachment.
SceneObject& World::CopyTree(const SceneObject& original, SceneObject* parent,
                             std::vector<std::pair<const SceneObject*, SceneObject*>>& map) {
  SceneObject& copy = Create(original.name(), parent);
  std::erase(pending_, &copy);  // joins with the whole tree in Copy
  copy.tag_ = original.tag_;
  copy.active_ = original.active_;
  copy.transform_.SetLocalPosition(original.transform_.localPosition());
  copy.transform_.SetLocalRotation(original.transform_.localRotation());
  copy.transform_.SetLocalScale(original.transform_.localScale());
  for (auto& c : original.components_) {
    std::unique_ptr<Component> nc = c->type().create();
    nc->object_ = &copy;
    // Filled in directly, without OnComponentAdded, so no hook runs on a half-built tree. Attach
    // lists and creates these components later.
    nc->type_ = &c->type();
    copy.components_.push_back(std::move(nc));
  }
  map.emplace_back(&original, &copy);
  for (Transform* child : original.transform_.children()) CopyTree(child->object(), &copy, map);
  return copy;
}

// The full tree is made before any field is copied, since a reference may point to an object that
// comes later in it. The copy is a root, so the given position and rotation are world values.
SceneObject& World::Copy(const SceneObject& original, Vec3 position, float rotation) {
  std::vector<std::pair<const SceneObject*, SceneObject*>> map;
  SceneObject& root = CopyTree(original, nullptr, map);
  root.transform_.SetLocalPosition(position);
  root.transform_.SetLocalRotation(rotation);
  CopyContext ctx;
  // A reference to an object inside the original tree becomes one to its counterpart; a reference
  // to anything outside, or to nothing, is kept.
  ctx.remap = [&map](ObjectHandle h) {
    SceneObject* o = h.Get();
    for (auto& [from, to] : map)
      if (from == o) return to->handle();
    return h;
  };
  std::vector<SceneObject*> order;
  for (auto& [from, to] : map) {
    // Pairing by index works because CopyTree made the components in the same order.
    for (size_t i = 0; i < from->components_.size(); ++i) {
      const Component& src = *from->components_[i];
      Component& dst = *to->components_[i];
      for (auto& field : src.type().fields)
        if (!field->state) field->Copy(src, dst, ctx);
    }
    order.push_back(to);
  }
  // Attached last, so OnCreate sees the copied field values.
  Attach(order);
  return root;
}

// Only queues the object, which stays usable until RunRemovals. Repeated calls have no further
// effect.
void World::Remove(SceneObject& object) {
  if (object.markedForRemoval_) return;
  object.markedForRemoval_ = true;
  removals_.push_back(&object);
}

void World::Remove(SceneObject& object, float delaySeconds) {
  if (delaySeconds <= 0) return Remove(object);
  // Holds a handle, as the object may be gone before the delay ends. The frame number keeps the
  // current frame's step from being counted.
  delayed_.push_back({object.handle(), delaySeconds, time_.frame});
}

void World::Destroy(SceneObject& o) {
  std::vector<Transform*> children = o.transform_.children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) Destroy((*it)->object());
  for (auto& c : o.components_)
    if (c->created_) c->OnRemove();
  for (auto& c : o.components_)
    if (Behaviour* b = AsBehaviour(*c)) {
      SetHooked(*b, false);
      if (b->dispatchIndex_ < behaviours_.size() && behaviours_[b->dispatchIndex_] == b)
        behaviours_[b->dispatchIndex_] = nullptr;
      // Only a created behaviour whose first frame is still due waits in that list.
      if (b->created_ && !b->started_)
        std::replace(unstarted_.begin(), unstarted_.end(), b, static_cast<Behaviour*>(nullptr));
    }
  if (o.attached_) UnindexTag(o);
  std::erase(pending_, &o);
  if (o.markedForRemoval_) std::erase(removals_, &o);  // gone already: nothing left to remove
  if (SceneObject* p = o.parent()) {
    std::erase(p->transform_.children_, &o.transform_);
  } else {
    auto it = FindRoot(roots_, o, o.rootIndex_);
    if (it != roots_.end()) *it = nullptr;
    // Dropping trailing gaps keeps a backwards walk over the roots (a scene
    // being replaced) from searching past the ones it already removed.
    while (!roots_.empty() && !roots_.back()) roots_.pop_back();
  }
  uint32_t index = o.handle_.index;
  Slot& slot = slots_[index];
  ++slot.generation;
  std::unique_ptr<SceneObject> dead = std::move(slot.object);
  freeSlots_.push_back(index);
  --objectCount_;
}

void World::Discard(const std::vector<SceneObject*>& made) {
  std::unordered_set<const SceneObject*> gone(made.begin(), made.end());
  std::erase_if(pending_, [&](SceneObject* o) { return gone.count(o) != 0; });
  std::vector<ObjectHandle> handles;
  for (SceneObject* o : made) handles.push_back(o->handle());
  // Later objects first, each root with its subtree.
  for (auto it = handles.rbegin(); it != handles.rend(); ++it)
    if (SceneObject* o = it->Get(); o && !o->parent()) Destroy(*o);
}

void World::CompactLists() {
  std::erase(roots_, nullptr);
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->rootIndex_ = i;
  size_t w = 0;
  for (size_t i = 0; i < behaviours_.size(); ++i) {
    if (!behaviours_[i]) continue;
    behaviours_[i]->dispatchIndex_ = w;
    behaviours_[w++] = behaviours_[i];
  }
  behaviours_.resize(w);
  std::erase(unstarted_, nullptr);
}

void World::Frame(float realDeltaTime) {
  inFrame_ = true;
  AttachPending();
  // The frame after a load measured the load itself: a scene starts with one frame's time.
  const float cap = sceneLoaded_ ? std::min(time_.maxFirstFrameStep, time_.maxRealStep) : time_.maxRealStep;
  sceneLoaded_ = false;
  time_.unscaledDeltaTime = std::clamp(realDeltaTime, 0.0f, cap);
  time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
  time_.time += time_.deltaTime;
  time_.realTime += time_.unscaledDeltaTime;
  ++time_.frame;
  ++time_.sceneFrame;

  PhysicsSteps();
  RunFirstFrameHooks();
  RunFrameHooks();
  for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->Frame(time_.deltaTime);
  AdvanceLoad();
  RunRoutines();
  RunDelayedRemovals();
  RunRemovals();

  ReplaceRequestedScene();
  if (asyncLoad_ && asyncLoad_->done) {
    std::shared_ptr<SceneLoad> load = std::move(asyncLoad_);
    try {
      ReplaceScene(load->name, *load->data);
    } catch (const std::exception& e) {
      NoteLoadError(e.what());
    }
  }
  inFrame_ = false;
}

// A scene that cannot be loaded leaves the current one running: the file is
// read and checked completely before anything of the old scene goes.
void World::ReplaceRequestedScene() {
  if (requestedScene_.empty()) return;
  std::string name = std::move(requestedScene_);
  requestedScene_.clear();
  try {
    std::shared_ptr<const SceneData> data = ParseSceneFileKept(ScenePath(name));
    ReplaceScene(name, *data);
  } catch (const std::exception& e) {
    NoteLoadError(e.what());
  }
}

void World::EndDispatch() {
  if (--dispatchDepth_ > 0 || inFrame_) return;
  ReplaceRequestedScene();
}

void World::NoteLoadError(const std::string& error) {
  lastLoadError_ = error;
  LogWarning("scene not loaded: " + error);
}

void World::PhysicsSteps() {
  const float step = time_.fixedDeltaTime;
  accumulator_ += time_.deltaTime;
  int steps = 0;
  // A small tolerance keeps 50 steps per second exact despite float sums.
  while (accumulator_ >= step - 1e-6f && steps < time_.maxStepsPerFrame) {
    // Only started behaviours are listed: the first physics step follows the first-frame hook.
    physicsStepHooks_.ForEach([](Behaviour& b) { b.OnPhysicsStep(); });
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->FixedStep(step);
    accumulator_ -= step;
    ++steps;
  }
  time_.physicsStepsThisFrame = steps;
  if (steps == time_.maxStepsPerFrame && accumulator_ > step) accumulator_ = 0;
  if (accumulator_ < 0) accumulator_ = 0;
}

void World::RunFirstFrameHooks() {
  // Copies made inside a first-frame hook get theirs in the same pass.
  bool ranAny = true;
  while (ranAny) {
    ranAny = false;
    for (size_t i = 0; i < unstarted_.size(); ++i) {
      Behaviour* b = unstarted_[i];
      if (!b || !b->created_ || !b->object().live_) continue;
      unstarted_[i] = nullptr;
      b->started_ = true;
      SetHooked(*b, true);
      b->OnStart();
      ranAny = true;
    }
  }
  std::erase(unstarted_, nullptr);
}

void World::RunFrameHooks() {
  frameHooks_.ForEach([](Behaviour& b) { b.OnFrame(); });
}

int World::StartRoutine(Component& owner, RoutineStep step) {
  int id = nextRoutineId_++;
  // The first step runs at once, and a routine that ends there is never listed. The id is taken
  // earlier because the step may start routines of its own.
  if (!step()) return id;
  routines_.push_back({id, owner.object().handle(), std::move(step)});
  return id;
}

// Only marks the entry, since RunRoutines may be walking the list; it erases marked entries at its
// end.
void World::StopRoutine(int id) {
  for (auto& r : routines_)
    if (r.id == id) r.stopped = true;
}

void World::RunRoutines() {
  // Routines started during this pass lie beyond n and are first resumed in the next frame.
  for (size_t i = 0, n = routines_.size(); i < n; ++i) {
    if (routines_[i].stopped) continue;
    // A routine ends with the object that owns it.
    if (!routines_[i].owner.Get()) {
      routines_[i].stopped = true;
      continue;
    }
    // Moved out (not copied, which may allocate) while it runs: the step may
    // start routines, moving the list, or stop itself.
    RoutineStep step = std::move(routines_[i].step);
    bool more = step();
    // Looked up only now, as the step may have moved the list.
    Routine& r = routines_[i];
    if (more && !r.stopped)
      r.step = std::move(step);
    else
      r.stopped = true;
  }
  std::erase_if(routines_, [](const Routine& r) { return r.stopped; });
}

void World::RunDelayedRemovals() {
  for (auto& d : delayed_) {
    // Counts scaled time, so a time scale of 0 holds it. A delay of 0.05 set in frame 10 with
    // steps of 0.02 runs out in frame 13.
    if (d.frameAdded != time_.frame) d.remaining -= time_.deltaTime;
    SceneObject* o = d.object.Get();
    if (!o) {
      // A negative rest makes the erase below drop the entry of an object that is already gone.
      d.remaining = -1;
    } else if (d.remaining <= 0) {
      Remove(*o);
    }
  }
  std::erase_if(delayed_, [](const DelayedRemoval& d) { return d.remaining <= 0; });
}

void World::RunRemovals() {
  if (removals_.empty()) return;
  // Handles, not pointers: destroying a parent also destroys its children, and a child queued as
  // well then resolves to null.
  std::vector<ObjectHandle> batch;
  for (SceneObject* o : removals_) batch.push_back(o->handle());
  // Emptied first, so removals requested by OnRemove hooks are collected for the next run.
  removals_.clear();
  for (ObjectHandle h : batch)
    if (SceneObject* o = h.Get()) Destroy(*o);
  CompactLists();
}

void World::SendApplicationPause(bool paused) {
  Dispatch dispatch(*this);
  ForEachLiveBehaviour([paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void World::ReplaceScene(const std::string& name, const SceneData& data) {
  // The new scene is built beside the old one but not attached, so a file
  // refused half way (SceneError) leaves the old scene and everything else
  // as it was.
  std::vector<SceneObject*> fresh = StageScene(*this, data);
  // Removals asked for before the load happen first: a keep-alive object that
  // removed itself (a second audio manager) must not outlive the load.
  RunRemovals();
  for (auto& s : systems_) s->SceneUnloading(false);
  // The old scene is every root but the new scene's, including what its
  // removals and unloading just made.
  const std::unordered_set<const SceneObject*> incoming(fresh.begin(), fresh.end());
  std::vector<ObjectHandle> old;
  for (SceneObject* o : roots_)
    if (o && !incoming.count(o)) old.push_back(o->handle());
  for (auto it = old.rbegin(); it != old.rend(); ++it)
    if (SceneObject* o = it->Get(); o && !o->keepAlive_ && !o->parent()) Destroy(*o);
  CompactLists();
  std::erase_if(delayed_, [](const DelayedRemoval& d) { return !d.object.Get(); });
  for (auto& s : systems_) s->SceneUnloaded();
  sceneName_ = name;
  accumulator_ = 0;  // the new scene's first physics step waits for its own time
  time_.time = 0;
  time_.sceneFrame = 0;
  sceneLoaded_ = true;
  lastLoadError_.clear();
  Attach(fresh);
}

void World::LoadScene(const std::string& name) {
  if (!inFrame_ && dispatchDepth_ == 0) return LoadSceneNow(name);
  requestedScene_ = name;
}

void World::LoadSceneNow(const std::string& name) {
  std::shared_ptr<const SceneData> data = ParseSceneFileKept(ScenePath(name));
  ReplaceScene(name, *data);
}

// Frame advances the load and swaps the scene in when it is done; the caller can watch the
// returned object. A second call replaces the first load, which then makes no more progress.
std::shared_ptr<SceneLoad> World::LoadSceneAsync(const std::string& name) {
  asyncLoad_ = std::make_shared<SceneLoad>();
  asyncLoad_->name = name;
  return asyncLoad_;
}

// Does one Advance per frame. A failed load is reported once and stays in place with its error,
// without another try.
void World::AdvanceLoad() {
  if (!asyncLoad_ || asyncLoad_->done || !asyncLoad_->error.empty()) return;
  if (asyncLoad_->Advance()) {
    asyncLoad_->progress = 1;
    asyncLoad_->done = true;
  } else if (!asyncLoad_->error.empty()) {
    NoteLoadError(asyncLoad_->error);
  }
}

}  // namespace gh
