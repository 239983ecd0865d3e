#pragma once
// Scenes whose files arrive later. The page ships the first levels and
// downloads each later scene (and the files only it uses) the first time it
// is played; an asynchronous scene load asks here before it reads the file.
// Without a fetcher (the desktop, the tests) every scene is at hand.
#include <functional>
#include <string>

namespace gh {

struct SceneFetch {
  enum State { Ready, Pending, Failed } state = Ready;
  float progress = 0;  // 0..1 while pending
  std::string reason;  // why it failed, for the player
};

using SceneFetcher = std::function<SceneFetch(const std::string& sceneName)>;

// Installs the fetcher (an empty one: none). Asked once per frame while a load
// waits; a failed fetch is asked again only by a new load.
void SetSceneFetcher(SceneFetcher fetcher);
SceneFetch FetchScene(const std::string& sceneName);

}  // namespace gh
