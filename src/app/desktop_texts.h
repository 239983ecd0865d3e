#pragma once
// The window's own notices in the six languages.
#include <string>

#include "platform/text/language.h"

namespace gh {

// "Screenshot saved: " and "Screenshot not saved: ", each followed by a path or a reason.
const char* ScreenshotSavedText(Language language);
const char* ScreenshotFailedText(Language language);

// "Progress is not being saved:", shown above the reason.
const char* NotSavingText(Language language);

// A path for showing: the home folder as "~".
std::string ShortPath(const std::string& path, const char* home);

}  // namespace gh
