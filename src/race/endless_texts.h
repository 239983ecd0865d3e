#pragma once
// The captions of the endless roads in the six languages: the garage's
// button and panel, the race's distance counter and the results' pace cut.
#include <array>

#include "platform/text/language.h"

namespace gh {

struct EndlessTexts {
  const char* button;                  // the garage's button that opens the roads
  const char* title;                   // the panel's title
  const char* today;                   // the road of the day
  const char* best;                    // before a best distance
  const char* level;                   // before the level that opens a theme not reached yet
  const char* paceCut;                 // the results' line of what the campaign's pace took off
  std::array<const char*, 10> themes;  // the roads' names, theme 1 to 10
};
const EndlessTexts& EndlessCaptions(Language language);

}  // namespace gh
