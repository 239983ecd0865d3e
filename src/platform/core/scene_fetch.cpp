/*
 * Holds one process-wide fetcher and passes scene requests to it.
 */
#include "platform/core/scene_fetch.h"

#include <utility>

namespace gh {
namespace {

// Built on first call, so static initialisers elsewhere can use it.
SceneFetcher& Fetcher() {
  static SceneFetcher fetcher;
  return fetcher;
}

}  // namespace

void SetSceneFetcher(SceneFetcher fetcher) { Fetcher() = std::move(fetcher); }

SceneFetch FetchScene(const std::string& sceneName) {
  const SceneFetcher& fetcher = Fetcher();
  // An empty std::function would throw if called; the default result is Ready.
  return fetcher ? fetcher(sceneName) : SceneFetch{};
}

}  // namespace gh
