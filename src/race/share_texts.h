#pragma once
// The captions and notices of passing a best run on, in the six languages.
// Each notice is followed by a file, a link or a reason.
#include "platform/text/language.h"

namespace gh {

struct ShareTexts {
  const char* caption;      // the results panel's button
  const char* runSaved;     // "run saved: " and the file
  const char* runNotSaved;  // "run not saved: " and the reason
  const char* linkCopied;   // "link to the run copied" (the page)
  const char* linkShown;    // the link is shown to copy, where the page cannot copy it
  const char* noBestRun;    // nothing to share yet on this road
  const char* badRun;       // "this run cannot be raced: " and the reason
  const char* racing;       // "racing the ghost of a shared run"
};
const ShareTexts& ShareCaptions(Language language);

}  // namespace gh
