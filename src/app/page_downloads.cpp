#include "app/page_downloads.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "platform/core/scene_fetch.h"
#endif

namespace gh {

void InstallPageDownloads() {
#ifdef __EMSCRIPTEN__
  // The page answers 1000 for a scene at hand, 0..999 for the thousandths
  // downloaded so far, and -1 for a failed download with its reason.
  SetSceneFetcher([](const std::string& sceneName) {
    char reason[256] = "";
    const int answer =
        EM_ASM_INT({ return Module.ghSceneFetch ? Module.ghSceneFetch(UTF8ToString($0), $1, $2) : 1000; },
                   sceneName.c_str(), reason, static_cast<int>(sizeof reason));
    if (answer >= 1000) return SceneFetch{};
    if (answer < 0) return SceneFetch{SceneFetch::Failed, 0, reason};
    return SceneFetch{SceneFetch::Pending, static_cast<float>(answer) / 1000.0f, ""};
  });
#endif
}

}  // namespace gh
