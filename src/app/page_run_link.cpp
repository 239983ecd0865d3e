#include "app/page_run_link.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "garage/garage_button.h"
#include "platform/text/language.h"
#include "race/run_sharing.h"
#include "race/share_texts.h"
#endif

namespace gh {

#ifdef __EMSCRIPTEN__
namespace {
NoticeShower& Shower() {
  static NoticeShower show;
  return show;
}

// The page's fragment, "" when it has none (or there is no page: the node build).
std::string PageFragment() {
  const int length = EM_ASM_INT(
      { return typeof location == 'object' && location.hash ? lengthBytesUTF8(location.hash) : 0; });
  if (length <= 0) return {};
  std::string fragment(static_cast<size_t>(length) + 1, '\0');
  EM_ASM({ stringToUTF8(location.hash, $0, $1); }, fragment.data(), length + 1);
  fragment.resize(static_cast<size_t>(length));
  return fragment;
}
}  // namespace

void InstallPageRunSharing(NoticeShower show) {
  Shower() = show;
  InstallRunSharing({[](const SharedRun& shared) {
                       const std::string fragment = RunLinkFragment(shared);
                       // page.js copies the link, or shows it to copy, and answers through gh_run_link_done.
                       EM_ASM(
                           {
                             if (Module.ghShareRun)
                               Module.ghShareRun(UTF8ToString($0));
                             else
                               _gh_run_link_done(-1);
                           },
                           fragment.c_str());
                     },
                     [show](const std::string& notice) { show(notice, false); }});
}

void PageLinkStart::AfterFrame(World& world, const NoticeShower& show) {
  if (!read_) {
    read_ = true;
    const std::string fragment = PageFragment();
    if (fragment.empty() || fragment == "#") {
      started_ = true;
      return;
    }
    std::string error;
    std::optional<SharedRun> shared = DecodeRunLinkFragment(fragment, error);
    if (!shared) {
      started_ = true;
      show(ShareCaptions(DeviceLanguage()).badRun + error, true);
      return;
    }
    SetRacedGhost(std::move(*shared));
    // Started on another scene (?scene=...): the ghost waits for its road to be raced.
    if (world.sceneName() != "Garage") started_ = true;
  }
  if (started_ || world.sceneName() != "Garage") return;
  GarageButton* play = nullptr;
  world.ForEachLiveBehaviour([&play](Behaviour& b) {
    if (auto* button = dynamic_cast<GarageButton*>(&b)) play = button;
  });
  if (!play) return;
  started_ = true;
  if (const SharedRun* raced = RacedGhost()) play->PlayMap(raced->road.ChooseForRace());
}
#else
void InstallPageRunSharing(NoticeShower) {}
void PageLinkStart::AfterFrame(World&, const NoticeShower&) {}
#endif

}  // namespace gh

#ifdef __EMSCRIPTEN__
// page.js answers a share: 1 the link was copied, 0 it was shown to copy,
// -1 the page cannot pass links on.
extern "C" EMSCRIPTEN_KEEPALIVE void gh_run_link_done(int copied) {
  const gh::ShareTexts& texts = gh::ShareCaptions(gh::DeviceLanguage());
  if (!gh::Shower()) return;
  if (copied > 0)
    gh::Shower()(texts.linkCopied, false);
  else if (copied == 0)
    gh::Shower()(texts.linkShown, false);
  else
    gh::Shower()(std::string(texts.runNotSaved) + "this page cannot pass links on", true);
}
#endif
