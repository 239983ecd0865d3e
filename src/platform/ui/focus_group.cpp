/*
 * Moves key focus among the buttons below a group and decides which group has it. Membership is
 * not stored: each query walks the object tree for usable buttons. The focused button is kept as a
 * handle and checked again on every read, so one that is removed or disabled stops counting
 * without any notice. Groups register with the world's FocusSystem, which names one active group,
 * and the highlight shows only there and only once focus keys have been used.
 */
#include "platform/ui/focus_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_control.h"

namespace gh {

namespace {
Vec2 CenterOf(const Button& b) {
  const RectControl* rect = b.object().Get<RectControl>();
  if (rect) return rect->rect().center();
  Vec3 p = b.transform().position();
  return {p.x, p.y};
}

Vec2 Along(FocusDirection d) {
  switch (d) {
    case FocusDirection::Up:
      return {0, 1};
    case FocusDirection::Down:
      return {0, -1};
    case FocusDirection::Left:
      return {-1, 0};
    default:
      return {1, 0};
  }
}

// Walks the group's live buttons in hierarchy order until `visit` returns false.
template <class F>
bool VisitButtons(const SceneObject& o, const FocusGroup& group, F&& visit) {
  // Skips the whole subtree but returns true, so siblings are still visited; false is kept for a
  // visitor that wants the walk to end.
  if (!o.live()) return true;
  // Buttons under a nested group belong to that group alone.
  if (const FocusGroup* own = o.Get<FocusGroup>(); own && own != &group) return true;
  if (Button* b = o.Get<Button>(); b && b->interactable && b->created())
    if (!visit(b)) return false;
  for (const Transform* child : o.transform().children())
    if (!VisitButtons(child->object(), group, visit)) return false;
  return true;
}
}  // namespace

void FocusGroup::Describe(FieldBuilder<FocusGroup>& f) {
  f.Field("priority", &FocusGroup::priority)
      .Field("first", &FocusGroup::first)
      .Field("cancel", &FocusGroup::cancel)
      .Field("highlight", &FocusGroup::highlight)
      .Field("highlightMargin", &FocusGroup::highlightMargin)
      .State("focused", &FocusGroup::focused_);
}

void FocusGroup::OnCreate() {
  world().System<FocusSystem>().Add(*this);
  ShowHighlight(false);
}

void FocusGroup::OnRemove() {
  // The system holds raw pointers, so a group must leave the list before it is destroyed.
  if (FocusSystem* system = world().FindSystem<FocusSystem>()) system->Remove(*this);
}

void FocusGroup::OnLiveChanged(bool live) {
  if (!live) ShowHighlight(false);
}

void FocusGroup::Members(std::vector<Button*>& out) const {
  out.clear();
  VisitButtons(object(), *this, [&](Button* b) {
    out.push_back(b);
    return true;
  });
}

bool FocusGroup::HasMembers() const {
  // The visitor stops at the first button, so the walk returns false exactly when there is one.
  return !VisitButtons(object(), *this, [](Button*) { return false; });
}

// The handle is not cleared when the button is unusable, so the button regains focus once it is
// usable again, unless focus has moved meanwhile.
Button* FocusGroup::focused() const {
  SceneObject* o = focused_.Get();
  Button* b = o ? o->Get<Button>() : nullptr;
  return b && o->live() && b->interactable ? b : nullptr;
}

bool FocusGroup::active() const {
  const FocusSystem* system = world().FindSystem<FocusSystem>();
  return system && system->ActiveGroup() == this;
}

void FocusGroup::Focus(Button& button) {
  focused_ = button.object().handle();
  PlaceHighlight();
}

Button* FocusGroup::startButton() const {
  if (Button* b = focused()) return b;
  // The scene's first button if it is one of the group's live ones, else the first of them.
  Button* chosen = nullptr;
  // Only compared by pointer during the walk, so a `first` that is null, disabled or outside the
  // group never matches.
  Button* wanted = first.Get();
  VisitButtons(object(), *this, [&](Button* b) {
    if (!chosen) chosen = b;
    if (b != wanted) return true;
    chosen = b;
    return false;
  });
  return chosen;
}

Button* FocusGroup::FocusedOrFirst() {
  if (Button* b = focused()) return b;
  Button* start = startButton();
  if (start) Focus(*start);
  return start;
}

void FocusGroup::Move(FocusDirection direction) {
  // Without a current focus the key press only settles on the starting button and does not move
  // past it.
  Button* from = focused();
  if (!from) {
    FocusedOrFirst();
    return;
  }
  std::vector<Button*> members;
  Members(members);
  const Vec2 origin = CenterOf(*from), d = Along(direction);
  // First among the buttons within about 60 degrees of the direction, then,
  // when there is none, among all that lie that way at all.
  for (float widest : {2.0f, 1e9f}) {
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : members) {
      if (b == from) continue;
      Vec2 v = CenterOf(*b) - origin;
      // The dot product measures distance in the chosen direction, the cross product distance to
      // the side.
      float along = v.x * d.x + v.y * d.y;
      float across = std::fabs(v.x * d.y - v.y * d.x);
      // Drops buttons behind or level with the current one. A limit of 2 means an angle of about
      // 63 degrees.
      if (along <= 1 || across > widest * along) continue;
      // Straight ahead wins over nearer but far to the side.
      float score = along + 2 * across;
      if (!best || score < bestScore) best = b, bestScore = score;
    }
    if (best) return Focus(*best);
  }
}

void FocusGroup::OnFrame() {
  // Players who never touch a focus key never see a highlight, nor pay for one.
  if (!world().System<FocusSystem>().keysUsed()) return;
  // A panel opened from the keys shows where its focus starts.
  if (!focused() && active()) FocusedOrFirst();
  const bool shown = focused() && active();
  // Reattaches the highlight only when the focus has changed, not every frame.
  if (shown && highlightedOn_ != focused_) PlaceHighlight();
  ShowHighlight(shown);
}

void FocusGroup::PlaceHighlight() {
  Button* b = focused();
  SceneObject* h = highlight.Get();
  if (!b || !h) return;
  // Recorded only once both button and highlight exist, so OnFrame tries again after a placement
  // that returned early.
  highlightedOn_ = focused_;
  h->transform().SetParent(&b->transform(), false);
  // The local values are reset after the change of parent, so nothing of the placement on the
  // previous button remains.
  h->transform().SetLocalPosition({0, 0, 0});
  h->transform().SetLocalRotation(0);
  h->transform().SetLocalScale({1, 1, 1});
  if (RectControl* rect = h->Get<RectControl>()) {
    const RectControl* target = b->object().Get<RectControl>();
    rect->anchor = {0.5f, 0.5f};
    rect->pivot = {0.5f, 0.5f};
    rect->raycastTarget = false;
    // The margin is added on both sides: a width of 200 with a margin of 4 becomes 208.
    if (target) rect->size = {target->size.x + 2 * highlightMargin, target->size.y + 2 * highlightMargin};
  }
  ShowHighlight(active() && world().System<FocusSystem>().keysUsed());
}

void FocusGroup::ShowHighlight(bool shown) {
  SceneObject* h = highlight.Get();
  if (h && h->activeSelf() != shown) h->SetActive(shown);
}

void FocusSystem::Add(FocusGroup& group) {
  // Numbers only rise, so a higher one means a group registered later.
  group.order_ = ++created_;
  groups_.push_back(&group);
}

void FocusSystem::Remove(FocusGroup& group) { std::erase(groups_, &group); }

FocusGroup* FocusSystem::ActiveGroup() const {
  FocusGroup* best = nullptr;
  for (FocusGroup* g : groups_) {
    if (!g->object().live()) continue;
    // The highest priority wins, and among equals the group registered last, so a newly created
    // panel takes over from an older one.
    if (best && (g->priority < best->priority || (g->priority == best->priority && g->order_ < best->order_)))
      continue;
    // Tested last because it walks the tree. A group with no usable button never takes the focus
    // from one of lower priority.
    if (g->HasMembers()) best = g;
  }
  return best;
}

}  // namespace gh

using gh::FocusGroup;
GH_COMPONENT(FocusGroup);
