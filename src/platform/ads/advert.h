#pragma once
// The advertising client: interstitial and rewarded adverts made with a unit
// identifier, loaded with a request, shown, and reporting their closed and
// reward events on the main thread. No advertising network is reachable from
// a desktop game, so ours shows house cards that the game draws itself.
//
// Loads and shows are carried out by the world's AdvertPresenter
// (advert_presenter.h) from the frame loop: a load completes about half a
// second of real time after it is asked, and every event is raised there,
// never inside the call that caused it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/handle.h"

namespace gh {

class Component;
class World;

// The default request: no keywords, extras or other options.
struct AdRequest {};

struct AdReward {
  std::string type;
  double amount = 0;
};

// The object that a component belongs to (its handle reads as empty once the object is gone).
ObjectHandle OwnerObject(const Component& owner);

// A list of handlers. A handler added with an owner is skipped once the
// owner's object is gone, so an advert that outlives a scene never calls into
// it. Raise works on a copy of the list: a handler may empty the advert's slot
// (and so release the advert) or add handlers while it runs.
template <class... Args>
class AdEvent {
 public:
  using Handler = std::function<void(Args...)>;
  void Add(const Component& owner, Handler handler) {
    entries_.push_back({OwnerObject(owner), true, std::move(handler)});
  }
  void Add(Handler handler) { entries_.push_back({ObjectHandle(), false, std::move(handler)}); }
  void Clear() { entries_.clear(); }
  // Forgets the handlers whose owners belong to a world that is going away:
  // an advert in a static slot outlives it, and its handles cannot tell.
  void ForgetOwnersIn(const World& world) {
    std::erase_if(entries_, [&world](const Entry& e) { return e.owned && e.owner.world == &world; });
  }
  size_t size() const { return entries_.size(); }
  void Raise(Args... args) const;

 private:
  struct Entry {
    ObjectHandle owner;
    bool owned;
    Handler handler;
  };
  std::vector<Entry> entries_;
};

template <class... Args>
void AdEvent<Args...>::Raise(Args... args) const {
  // Nothing of `this` is touched once the first handler has run: it may have
  // released the advert that holds this list.
  const std::vector<Entry> entries = entries_;
  for (const Entry& e : entries)
    if (!e.owned || e.owner.Get()) e.handler(args...);
}

// How the house adverts behave this run (`--ads on|off|fail|never-close`).
enum class AdMode {
  On,          // load about half a second after asked; show; close when dismissed
  Off,         // never load: the game behaves as with no advert ready
  Fail,        // load, but every show fails
  NeverClose,  // show, but never raise the closed event
};
void SetAdMode(AdMode mode);
AdMode GetAdMode();

class Advert : public std::enable_shared_from_this<Advert> {
 public:
  enum class Kind { Interstitial, Rewarded };
  virtual ~Advert();
  Advert(const Advert&) = delete;
  Advert& operator=(const Advert&) = delete;

  void LoadAd(const AdRequest& request);
  bool IsLoaded() const { return loaded_; }
  bool IsShowing() const { return showing_; }
  // Puts the card over everything; a show that fails raises OnAdFailedToShow.
  // A shown advert is used up: it no longer reports itself loaded.
  void Show();
  // Takes the card off the screen without raising any event, for a caller
  // that has stopped waiting for it.
  void Dismiss();

  Kind kind() const { return kind_; }
  const std::string& unitId() const { return unitId_; }

  AdEvent<Advert&> OnAdClosed;
  AdEvent<Advert&> OnAdFailedToShow;

 protected:
  Advert(Kind kind, std::string unitId);

 private:
  friend class AdvertPresenter;
  Kind kind_;
  std::string unitId_;
  bool loadRequested_ = false;
  bool loaded_ = false;
  bool showing_ = false;
  bool failPending_ = false;  // a refused show whose event is still to be raised
  bool dismissed_ = false;    // Dismiss was asked while showing
  double loadDueAt_ = -1;     // real seconds on the presenter's clock; < 0 until it first sees the load
};

class InterstitialAd : public Advert {
 public:
  explicit InterstitialAd(std::string unitId) : Advert(Kind::Interstitial, std::move(unitId)) {}
};

class RewardedAd : public Advert {
 public:
  explicit RewardedAd(std::string unitId) : Advert(Kind::Rewarded, std::move(unitId)) {}
  AdEvent<Advert&, const AdReward&> OnUserEarnedReward;
};

}  // namespace gh
