#include "platform/ads/advert.h"

#include <algorithm>

#include "platform/ads/advert_list.h"
#include "platform/core/scene_object.h"

namespace gh {

namespace {
AdMode g_mode = AdMode::On;

// Never destroyed: adverts held in static slots leave it at exit, after
// every other static is gone.
std::vector<Advert*>& Adverts() {
  static auto* adverts = new std::vector<Advert*>();
  return *adverts;
}

bool AnyShowing() {
  return std::any_of(Adverts().begin(), Adverts().end(), [](const Advert* a) { return a->IsShowing(); });
}
}  // namespace

ObjectHandle OwnerObject(const Component& owner) { return owner.object().handle(); }

void SetAdMode(AdMode mode) { g_mode = mode; }
AdMode GetAdMode() { return g_mode; }

const std::vector<Advert*>& LiveAdverts() { return Adverts(); }
bool IsLive(const Advert* advert) {
  return std::find(Adverts().begin(), Adverts().end(), advert) != Adverts().end();
}

Advert::Advert(Kind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {
  Adverts().push_back(this);
}

Advert::~Advert() { std::erase(Adverts(), this); }

void Advert::LoadAd(const AdRequest& /*request*/) {
  if (loaded_ || showing_) return;
  loadRequested_ = true;
  loadDueAt_ = -1;
}

void Advert::Show() {
  if (showing_ || failPending_) return;  // asked already; its outcome is on its way
  // One card at a time, and only a loaded advert has anything to show.
  if (!loaded_ || GetAdMode() == AdMode::Fail || AnyShowing()) {
    failPending_ = true;
    return;
  }
  loaded_ = false;
  showing_ = true;
  dismissed_ = false;
}

void Advert::Dismiss() {
  if (showing_) dismissed_ = true;
}

}  // namespace gh
