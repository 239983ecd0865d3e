// The shared-run reader on arbitrary bytes, as a file and as a link's
// fragment: a refusal with a reason is the right answer; a run accepted must
// name a road the game can name and hold poses that encode and read back
// the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_setup.h"
#include "race/shared_run.h"

using namespace gh;

namespace {
void CheckAccepted(const SharedRun& shared) {
  const std::string scene = shared.road.SceneName();
  if (!RoadOfScene(scene, shared.road.seed) || shared.run.poses.empty() ||
      shared.run.poses.size() > kMaxGhostPoses)
    std::abort();
  std::string error;
  const std::optional<SharedRun> again = DecodeSharedRun(EncodeSharedRun(shared), error);
  if (!again || !(again->road == shared.road) || again->run.poses.size() != shared.run.poses.size())
    std::abort();
}

void Try(const std::optional<SharedRun>& shared, const std::string& error) {
  if (shared)
    CheckAccepted(*shared);
  else if (error.empty())
    std::abort();  // a refusal must say why
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::SetUpOnce();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  Try(DecodeSharedRun(bytes, error), error);
  error.clear();
  Try(DecodeRunLinkFragment(bytes, error), error);
  return 0;
}
