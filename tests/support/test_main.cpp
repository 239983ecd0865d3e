#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
#ifdef GH_BUILD_DIR
  // Sprites rasterised by the tests (and the game runs they start) are kept
  // in the build tree, not in the user's cache folder.
  setenv("XDG_CACHE_HOME", GH_BUILD_DIR "/test-cache", 1);
#endif
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
