// Without a display the window would land on a driver that shows nothing: the
// game says so in one line and exits 1 instead of running unseen. A driver
// named on purpose, and headless runs, still work.
#include <string>

#include "binary_run.h"

namespace gh::test {
namespace {

using NoDisplay = BinaryRun;

const std::string kNoDisplay = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";

TEST_F(NoDisplay, AWindowWithoutADisplayGivesOneLineAndStatusOne) {
  EXPECT_EQ(RunWithVideo(kNoDisplay, "--scene Sandbox"), 1);
  const std::string err = Stderr();
  EXPECT_NE(err.find("no display found"), std::string::npos) << err;
  EXPECT_NE(err.find("--headless"), std::string::npos) << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
}

TEST_F(NoDisplay, DriversNamedOnPurposeAndHeadlessRunsStillWork) {
  // The offscreen driver loads the system's EGL, which leaves allocations behind at exit.
  for (const std::string& video : {kNoDisplay + " SDL_VIDEODRIVER=dummy",
                                   kNoDisplay + " ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen"}) {
    SCOPED_TRACE(video);
    EXPECT_EQ(RunWithVideo(video, "--scene Sandbox --frames 3"), 0) << Stderr();
  }
  // A window keeps its progress, here in the run's own folder and not in the tester's home.
  EXPECT_TRUE(Exists("home/gravehill/progress.db"));
  EXPECT_EQ(RunWithVideo(kNoDisplay, "--headless --scene Sandbox --frames 3"), 0) << Stderr();
}

}  // namespace
}  // namespace gh::test
