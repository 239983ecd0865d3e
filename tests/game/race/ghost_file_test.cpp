// The ghost file: what is written reads back pose for pose, and a file that
// is cut short, altered, foreign or of another version is refused with a
// reason, never read as a ghost.
#include "race/ghost_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace gh::test {
namespace {

// Encodes a run of 50 poses and decodes it again, then feeds damaged copies of the same bytes to
// the decoder. Both tests start from SampleRun, so its pose count fixes the expected size and what
// the altered byte offsets hit.
GhostRun SampleRun() {
  GhostRun run;
  run.distance = 812;
  run.wheelSet = 3;
  for (int i = 0; i < 50; ++i)
    run.poses.push_back({8.0f + i * 0.7f, 2.0f + (i % 7) * 0.1f, -170.0f + i * 7.3f});
  return run;
}

TEST(GhostFile, PosesRoundTripWithTheirHeader) {
  const GhostRun run = SampleRun();
  const std::string bytes = EncodeGhost(run);
  EXPECT_EQ(bytes.size(), 20u + 50u * 10u + 4u) << "ten bytes a pose";
  std::string error;
  const std::optional<GhostRun> back = DecodeGhost(bytes, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->distance, 812);
  EXPECT_EQ(back->wheelSet, 3);
  // SampleRun never sets this rate, so 20 is a default.
  EXPECT_EQ(back->posesPerSecond, 20);
  ASSERT_EQ(back->poses.size(), run.poses.size());
  for (size_t i = 0; i < run.poses.size(); ++i) {
    EXPECT_EQ(back->poses[i].x, run.poses[i].x);
    EXPECT_EQ(back->poses[i].y, run.poses[i].y);
    // Rotations come back wrapped to half a turn either way: the last pose, -170 + 49 * 7.3 =
    // 187.7, must read as -172.3.
    EXPECT_NEAR(back->poses[i].rotation, std::remainder(run.poses[i].rotation, 360.0f), 0.006f) << i;
  }
}

TEST(GhostFile, DamagedFilesAreRefusedWithAReason) {
  const std::string good = EncodeGhost(SampleRun());
  auto with = [&](size_t at, char value) {
    std::string b = good;
    b[at] = value;
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // Offset 40 lies past the 20-byte header, at the start of the third pose, and the XOR guarantees
  // a changed byte. Two extra bytes give the same reason as missing ones.
  const Case cases[] = {
      {"cut short", good.substr(0, good.size() - 7), "cut short"},
      {"cut inside the header", good.substr(0, 10), "not a ghost file"},
      {"a pose altered", with(40, static_cast<char>(good[40] ^ 0x10)), "check sum"},
      {"longer than its poses", good + "xx", "cut short"},
      {"another program's file", with(0, 'P'), "not a ghost file"},
      {"another version", with(4, 9), "another version"},
      {"an absurd pose count", with(19, 0x7f), "header"},
      {"empty", "", "not a ghost file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(DecodeGhost(c.bytes, error));
    // The reason need only occur somewhere in the error text.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace gh::test
