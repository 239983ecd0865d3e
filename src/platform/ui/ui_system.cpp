#include "platform/ui/ui_system.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_space.h"

namespace gh {

namespace {
int Depth(const SceneObject* o) {
  int d = 0;
  for (; o->parent(); o = o->parent()) ++d;
  return d;
}

size_t SiblingIndex(const SceneObject& o) {
  const auto& siblings = o.parent()->transform().children();
  return static_cast<size_t>(std::find(siblings.begin(), siblings.end(), &o.transform()) - siblings.begin());
}

size_t ComponentIndex(const RectControl& c) {
  const auto& list = c.object().components();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == &c) return i;
  return list.size();
}

// Depth-first order: an ancestor before its descendants, earlier siblings first.
bool HierarchyBefore(const SceneObject* a, const SceneObject* b) {
  int da = Depth(a), db = Depth(b);
  while (da > db) {
    a = a->parent();
    if (a == b) return false;  // b is an ancestor of a
    --da;
  }
  while (db > da) {
    b = b->parent();
    if (b == a) return true;
    --db;
  }
  while (a->parent() != b->parent()) {
    a = a->parent();
    b = b->parent();
  }
  if (!a->parent()) return a->handle().index < b->handle().index;  // separate trees: any fixed order
  return SiblingIndex(*a) < SiblingIndex(*b);
}

// How far a point lies outside a rect (0 on it).
float DistanceOutside(const Rect& r, Vec2 p) {
  const float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
  const float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
  return std::sqrt(dx * dx + dy * dy);
}

bool DrawsBefore(const RectControl* a, const RectControl* b) {
  const Canvas* ca = a->object().GetInParents<Canvas>();
  const Canvas* cb = b->object().GetInParents<Canvas>();
  if (ca != cb) {
    if (!ca || !cb) return !ca;  // controls off any canvas are never drawn; keep them first
    if (ca->sortingOrder != cb->sortingOrder) return ca->sortingOrder < cb->sortingOrder;
    if (ca->creationOrder() != cb->creationOrder()) return ca->creationOrder() < cb->creationOrder();
    return std::less<const Canvas*>()(ca, cb);  // canvases not created yet
  }
  if (&a->object() != &b->object()) return HierarchyBefore(&a->object(), &b->object());
  return ComponentIndex(*a) < ComponentIndex(*b);
}
}  // namespace

UiSystem::UiSystem(World& world) : world_(world) {
  // Both systems live exactly as long as the world (the render system is
  // destroyed first), so the overlay is never unregistered.
  world_.System<RenderSystem>().AddOverlay(this);
}

void UiSystem::Add(RectControl& control) {
  controls_.push_back(&control);
  sorted_ = false;
}

void UiSystem::Remove(RectControl& control) { std::erase(controls_, &control); }

uint64_t UiSystem::OnCanvasCreated() {
  sorted_ = false;
  return ++canvasesCreated_;
}

void UiSystem::EnsureSorted() {
  // Re-parenting or a canvas's new sorting order leaves a neighbour pair out
  // of order; checking the pairs is far cheaper than sorting every frame.
  if (sorted_)
    for (size_t i = 1; i < controls_.size() && sorted_; ++i)
      sorted_ = !DrawsBefore(controls_[i], controls_[i - 1]);
  if (sorted_) return;
  std::sort(controls_.begin(), controls_.end(), DrawsBefore);
  sorted_ = true;
}

const std::vector<RectControl*>& UiSystem::controls() {
  EnsureSorted();
  return controls_;
}

void UiSystem::Draw(SDL_Renderer* renderer, TextureCache& textures, const Viewport& viewport) {
  EnsureSorted();
  UiDrawContext ctx{renderer, textures, fonts_, CanvasToScreenMatrix(viewport), viewport.canvasScale()};
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  for (RectControl* control : controls_) {
    if (!control->object().live()) continue;
    ControlPlacement placement = control->placement();
    if (placement.canvas) control->Draw(ctx, placement);
  }
}

RectControl* UiSystem::TopmostControlAt(Vec2 canvasPoint, float reach) {
  EnsureSorted();
  RectControl* near = nullptr;
  float nearest = 0;
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    RectControl* c = *it;
    if (!c->raycastTarget || !c->object().live() || !c->object().GetInParents<Canvas>()) continue;
    if (c->Contains(canvasPoint)) return near && !c->TakesPresses() ? near : c;
    if (reach <= 0 || !c->Reaches(canvasPoint, reach)) continue;
    const float away = DistanceOutside(c->rect(), canvasPoint);
    if (!near || away < nearest) {
      near = c;
      nearest = away;
    }
  }
  return near;
}

SceneObject* UiSystem::TopmostAt(Vec2 canvasPoint, float reach) {
  RectControl* c = TopmostControlAt(canvasPoint, reach);
  return c ? &c->object() : nullptr;
}

void UiSystem::ReleaseTextures() {
  for (RectControl* c : controls_) c->ReleaseTextures();
}

}  // namespace gh
