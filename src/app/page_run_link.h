#pragma once
// Runs passed on as links, in a page: the results' share button makes a link
// whose fragment carries the run ("#run=..."), copied for the player; a page
// opened with such a link races against that run on its road, behind the
// usual loading, once the garage is up. A bad link is told on the screen and
// the game starts as it would without one. Elsewhere these do nothing.
#include <functional>
#include <string>

#include "platform/core/world.h"

namespace gh {

using NoticeShower = std::function<void(const std::string& notice, bool failed)>;

void InstallPageRunSharing(NoticeShower show);

// Once a frame: on the first frames reads the page's link, and once the
// garage runs starts the linked run's road from its play button.
class PageLinkStart {
 public:
  void AfterFrame(World& world, const NoticeShower& show);

 private:
  bool read_ = false, started_ = false;
};

}  // namespace gh
