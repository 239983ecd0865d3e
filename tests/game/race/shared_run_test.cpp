// A shared run: the road and the poses come back from the bytes and from a
// link; bytes and links that are cut short, altered, foreign, of another
// version, huge or random are refused with a reason that says so.
#include "race/shared_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/store/byte_pack.h"
#include "platform/text/base64url.h"
#include "race/endless_road.h"

namespace gh::test {
namespace {

// A minute of driving at twenty poses a second: up to 15 m/s over hills,
// turning back and forth and once right over.
GhostRun MinuteOfDriving() {
  // posesPerSecond is left at its default, and ExpectSameRun compares it along with the fields set
  // here.
  GhostRun run;
  run.distance = 640;
  run.wheelSet = 4;
  float x = 8, y = 2;
  for (int i = 0; i < 1200; ++i) {
    const float t = i / 20.0f;
    // The bracket stays between 0 and 1, so a pose moves the car forward by at most 0.75 m, which
    // at twenty poses a second is 15 m/s. x never falls.
    x += 0.75f * (0.5f + 0.5f * std::sin(t * 0.3f));
    y = 2 + 6 * std::sin(x * 0.05f);
    // The extra term climbs 9 degrees a pose, from 9 at pose 601 to 351 at pose 639. Dropping it
    // at pose 640 is one more step of 9 degrees round the circle, so the turn is smooth although
    // the number jumps back by 351.
    const float rotation = 30 * std::sin(t) + (i > 600 && i < 640 ? (i - 600) * 9.0f : 0);
    run.poses.push_back({x, y, rotation});
  }
  return run;
}

// value() throws if the name is refused, so a test never goes on with an empty road.
SharedRun OnMap() { return {RoadOfScene("Level_03_02", 0).value(), MinuteOfDriving()}; }

// The bytes with their check sum made good again after an edit.
std::string Resealed(std::string bytes) {
  // The last four bytes go, whatever they are, and a sum over the rest takes their place. An edit
  // can then reach the checks behind the sum. Text that was already cut loses four more bytes: 14
  // bytes become 10 and a sum, leaving two letters of the name. The input needs at least four
  // bytes, or the size wraps round.
  bytes.resize(bytes.size() - 4);
  PutLittle(bytes, Crc32(bytes), 4);
  return bytes;
}

// The ASSERT lines leave only this helper, not the test that calls it, so a caller carries on
// after a mismatch.
void ExpectSameRun(const SharedRun& back, const SharedRun& sent) {
  EXPECT_TRUE(back.road == sent.road);
  EXPECT_EQ(back.run.distance, sent.run.distance);
  EXPECT_EQ(back.run.wheelSet, sent.run.wheelSet);
  EXPECT_EQ(back.run.posesPerSecond, sent.run.posesPerSecond);
  // The loop below indexes both lists by the sent count, so unequal sizes have to stop here.
  ASSERT_EQ(back.run.poses.size(), sent.run.poses.size());
  for (size_t i = 0; i < sent.run.poses.size(); ++i) {
    const GhostPose& a = back.run.poses[i];
    const GhostPose& b = sent.run.poses[i];
    ASSERT_NEAR(a.x, b.x, 0.006f) << i;
    ASSERT_NEAR(a.y, b.y, 0.006f) << i;
    // Angles are compared round the circle: 351 sent and -9 returned differ by 360, whose
    // remainder is 0, so they count as the same pose.
    ASSERT_NEAR(std::remainder(a.rotation - b.rotation, 360.0f), 0, 0.06f) << i;
  }
}

TEST(SharedRun, MapsAndEndlessRoadsComeBackWithTheirPoses) {
  SharedRun endless{RoadOfScene("Endless_07", 123456789u).value(), MinuteOfDriving()};
  for (const SharedRun& sent : {OnMap(), endless}) {
    SCOPED_TRACE(sent.road.SceneName());
    const std::string bytes = EncodeSharedRun(sent);
    // Three four-byte floats for each of the 1200 poses would take 14,400 bytes, so this bound
    // fails if the poses are written out raw.
    EXPECT_LT(bytes.size(), 8000u) << "a minute in a few kilobytes";
    std::string error;
    std::optional<SharedRun> back = DecodeSharedRun(bytes, error);
    ASSERT_TRUE(back) << error;
    ExpectSameRun(*back, sent);
    back = DecodeRunLinkFragment(RunLinkFragment(sent), error);
    ASSERT_TRUE(back) << error;
    ExpectSameRun(*back, sent);
  }
  EXPECT_EQ(endless.road.SceneName(), "Endless_07");
  EXPECT_EQ(endless.road.level, 7);
  EXPECT_EQ(endless.road.seed, 123456789u);
}

TEST(SharedRun, OnlyRoadsTheGameCanNameAreRoads) {
  // Themes run from 01 to 10 and need both digits, so 00, 11 and a bare 7 are refused. So are real
  // scenes that are not race maps, such as the garage.
  for (const char* name : {"", "Endless_00", "Endless_11", "Endless_7", "Endless_xx", "../Level_01_01",
                           "Level 01", "scenes/Garage", "Garage", "Sandbox", "Level_11_01"})
    EXPECT_FALSE(RoadOfScene(name, 0)) << name;
  EXPECT_EQ(RoadOfScene("Level_10_03", 0)->kind, SharedRoad::Kind::Map);
  EXPECT_EQ(RoadOfScene("Endless_10", 5)->kind, SharedRoad::Kind::Endless);
}

TEST(SharedRun, AnEndlessRunIsRacedOnTheThemesOwnRoadTodaysOrOneOfItsOwn) {
  const int32_t today = TodayUtc();
  struct Case {
    const char* what;
    int32_t level;
    uint32_t seed;
    // A run on the theme's own seed must leave 0 here and not the seed itself, as the first case
    // checks with EndlessSeed(3).
    uint32_t chosenSeed;  // 0: the theme's own
    int32_t date;         // today's road keeps today's record
  };
  const Case cases[] = {
      {"the theme's own", 3, EndlessSeed(3), 0, 0},
      {"today's", DailyLevel(today), DailySeed(today), DailySeed(today), today},
      {"another day's", 3, 12345, 12345, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The choice is shared by the whole program, so it is cleared before each case; otherwise
    // values left by the last one could pass for this one's.
    EndlessRoadChoice::Current() = {};
    EXPECT_EQ(RoadOfScene(EndlessSceneName(c.level), c.seed)->ChooseForRace(), EndlessSceneName(c.level));
    const EndlessRoadChoice& chosen = EndlessRoadChoice::Current();
    EXPECT_EQ(chosen.level, c.level);
    EXPECT_EQ(chosen.seed, c.chosenSeed);
    EXPECT_EQ(chosen.date, c.date);
  }
  // Later tests in the same process must not find a road already chosen.
  EndlessRoadChoice::Current() = {};
}

TEST(SharedRun, HostileBytesAreRefusedWithAReason) {
  const std::string good = EncodeSharedRun(OnMap());
  // The sum is left stale on purpose. Cases that aim at a check behind it wrap the result in
  // Resealed; the others expect the sum itself, or a check made before it, to refuse them.
  auto with = [&](size_t at, char value) {
    std::string b = good;
    b[at] = value;
    return b;
  };
  // A fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(26);
  // Keeps the given front and fills up to n bytes; a front already that long comes back unchanged.
  auto noise = [&](size_t n, std::string front = "") {
    while (front.size() < n) front.push_back(static_cast<char>(random()));
    return front;
  };
  // Header: "GHRN" 0..3, version 4..5, kind 6, name length 7, "Level_03_02" 8..18,
  // poses a second 19, wheel set 20, distance 21..24, pose count 25..28.
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // The reasons also pin the order of the checks. Version 9 is named although its sum is stale, so
  // the version is read before the sum, while a changed pose is stopped by the sum. In the absurd
  // count, byte 28 is the top byte of the number, turning 1200 into over two thousand million.
  const Case cases[] = {
      {"empty", "", "not a shared run"},
      {"cut inside the magic", good.substr(0, 3), "not a shared run"},
      {"cut inside the header", good.substr(0, 12), "check sum"},
      {"cut in the poses", good.substr(0, good.size() / 2), "check sum"},
      {"cut short and resealed", Resealed(good.substr(0, good.size() / 2)), "cut short"},
      {"a pose altered", with(200, static_cast<char>(good[200] ^ 0x04)), "check sum"},
      {"a byte after the last pose", Resealed(good.substr(0, good.size() - 4) + "x" + "0000"),
       "after its last"},
      {"another version", Resealed(with(4, 2)), "version 2"},
      {"another version, unsealed", with(4, 9), "version 9"},
      {"an unknown kind of road", Resealed(with(6, 5)), "kind of road"},
      {"a road name with a slash", Resealed(with(12, '/')), "no map"},
      {"no name", Resealed(with(7, 0)), "no map"},
      {"a scene that is no map", Resealed(good.substr(0, 7) + "\x0b" + "Level_03_99" + good.substr(19)),
       "no map"},
      {"the garage for a map", Resealed(good.substr(0, 7) + "\x06" + "Garage" + good.substr(19)), "no map"},
      {"cut inside the name and resealed", Resealed(good.substr(0, 14)), "cut short"},
      {"no poses a second", Resealed(with(19, 0)), "poses a second"},
      {"no poses", Resealed(with(25, 0).replace(26, 3, std::string(3, '\0'))), "0 poses"},
      {"an absurd pose count", Resealed(with(28, 0x7f)), "poses, not"},
      {"a ghost of the data folder", Resealed(with(3, 'T').replace(2, 1, "S")), "data folder"},
      {"huge", noise(kMaxSharedRunBytes + 1, good), "more than a shared run"},
      {"random bytes", noise(4000), "not a shared run"},
      {"random bytes after a good header", Resealed(noise(4000, good.substr(0, 29))), "pose"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(DecodeSharedRun(c.bytes, error));
    // Only a part of the message is matched, so its wording may change around that part.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
}

TEST(SharedRun, HostileLinksAreRefusedWithAReason) {
  const std::string good = RunLinkFragment(OnMap());
  // The cases below cut the link at offset 5, just after this prefix.
  ASSERT_EQ(good.rfind("#run=", 0), 0u);
  // The cut to about half keeps a multiple of four characters after the prefix, so the text still
  // decodes and the check sum has to refuse it. The star at index 40 is the 36th character after
  // the five of the prefix, counted from one.
  const std::pair<std::string, const char*> cases[] = {
      {"", "carries no run"},
      {"#level=Level_01_01", "carries no run"},
      {"#run=", "not a shared run"},
      {good.substr(0, 5 + (good.size() - 5) / 8 * 4), "check sum"},
      {good.substr(0, good.size() - 1), "damaged"},
      {good + "%20", "damaged"},
      {good.substr(0, 40) + "*" + good.substr(41), "character 36"},
      {"#run=" + EncodeBase64Url(std::string(5000, 'G')), "not a shared run"},
      {"#run=" + std::string((kMaxSharedRunBytes / 3 + 2) * 4, 'A'), "longer than any run"},
  };
  for (const auto& [link, reason] : cases) {
    SCOPED_TRACE(link.substr(0, 60));
    std::string error;
    EXPECT_FALSE(DecodeRunLinkFragment(link, error));
    EXPECT_NE(error.find(reason), std::string::npos) << error;
  }
}

TEST(SharedRun, FilesAreReadWithTheSameChecksAndTheirSizeRefusedFirst) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::path(testing::TempDir()) / "shared_run_files";
  // Files left by an earlier run would otherwise still be there, since the test does not remove
  // them at its end.
  fs::remove_all(dir);
  fs::create_directories(dir / "a folder");
  const SharedRun sent = OnMap();
  // The unnamed stream closes at the end of this statement, so the bytes are on disk before the
  // file is read.
  std::ofstream(dir / "good.run", std::ios::binary) << EncodeSharedRun(sent);
  // resize_file needs a file that exists, so an empty one is made first.
  std::ofstream(dir / "huge.run", std::ios::binary).close();
  fs::resize_file(dir / "huge.run", 64u << 20);  // sparse: nothing is read
  std::string error;
  std::optional<SharedRun> back = ReadSharedRunFile((dir / "good.run").string(), error);
  ASSERT_TRUE(back) << error;
  ExpectSameRun(*back, sent);
  const std::pair<const char*, const char*> cases[] = {
      {"huge.run", "larger than"}, {"a folder", "directory"}, {"absent.run", "No such file"}};
  for (const auto& [name, reason] : cases) {
    EXPECT_FALSE(ReadSharedRunFile((dir / name).string(), error)) << name;
    EXPECT_NE(error.find(reason), std::string::npos) << name << ": " << error;
  }
}

}  // namespace
}  // namespace gh::test
