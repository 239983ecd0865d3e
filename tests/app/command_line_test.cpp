// The binary's command line end to end: a faulty option is refused with the
// usage text and exit status 2 before anything runs, --help prints the usage,
// and a start it cannot make (unknown scene, faulty input script) fails with
// a message naming what is wrong.
#include <string>
#include <vector>

#include "binary_run.h"

namespace gh::test {
namespace {

using CommandLine = BinaryRun;

TEST_F(CommandLine, FaultyOptionsGiveTheUsageAndStatusTwoAndRunNothing) {
  struct Case {
    std::string args;
    std::string named;  // what the message must say is wrong
  };
  const std::vector<Case> cases = {
      {"--bogus", "unknown option \"--bogus\""},
      {"Level_01_01", "unknown option \"Level_01_01\""},
      {"--scene", "--scene needs a value"},
      {"--dump --mute", "--dump needs a value"},
      {"--input", "--input needs a value"},
      {"--scene ../scenes/Sandbox", "../scenes/Sandbox"},
      {"--seconds abc", "--seconds takes a number of seconds, not \"abc\""},
      {"--seconds -5", "not \"-5\""},
      {"--seconds 5s", "not \"5s\""},
      {"--seconds inf", "not \"inf\""},
      {"--seconds ''", "not \"\""},
      {"--frames 2.5", "--frames takes a whole number, not \"2.5\""},
      {"--frames -1", "not \"-1\""},
      {"--frames 99999999999999999999", "not \"99999999999999999999\""},
      {"--seed -1", "--seed takes a whole number, not \"-1\""},
      {"--lang xx", "--lang takes one of en, ru, es, fr, it, de, not \"xx\""},
      {"--lang EN", "not \"EN\""},
      {"--ads", "--ads needs a value"},
      {"--ads sometimes", "--ads takes one of on, off, fail, never-close, not \"sometimes\""},
      {"--ads ON", "not \"ON\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    // Without the faulty option this run would succeed and write the dump.
    int status = Run("--headless --scene Sandbox --frames 1 --dump " + Quoted("dump.json") + " " + c.args);
    EXPECT_EQ(status, 2);
    std::string err = Stderr();
    EXPECT_NE(err.find(c.named), std::string::npos) << err;
    EXPECT_NE(err.find("usage: gravehill"), std::string::npos) << err;
    EXPECT_TRUE(Stdout().empty());
    EXPECT_FALSE(Exists("dump.json"));
  }
  // The same run without a faulty option does write it.
  ASSERT_EQ(Run("--headless --scene Sandbox --frames 1 --dump " + Quoted("dump.json")), 0) << Stderr();
  EXPECT_TRUE(Exists("dump.json"));
}

TEST_F(CommandLine, HelpPrintsTheUsageAndSucceeds) {
  ASSERT_EQ(Run("--help"), 0) << Stderr();
  EXPECT_EQ(Stdout().rfind("usage: gravehill", 0), 0u) << Stdout();
  EXPECT_TRUE(Stderr().empty()) << Stderr();
}

TEST_F(CommandLine, AStartThatCannotBeMadeFailsNamingTheCulprit) {
  WriteFile("not-json.json", "[{\"at\": 1, \"down\": ");
  WriteFile("no-target.json", R"([{"at": 1, "down": "GasButton"}, {"at": 2}])");
  struct Case {
    std::string args;
    std::vector<std::string> named;
  };
  const std::vector<Case> cases = {
      {"--scene NoSuchLevel", {"NoSuchLevel", "cannot open the scene file"}},
      {"--scene Sandbox --input " + Quoted("missing.json"), {"missing.json", "cannot open the input script"}},
      {"--scene Sandbox --input " + Quoted("not-json.json"), {"not-json.json", "not valid JSON"}},
      {"--scene Sandbox --input " + Quoted("no-target.json"), {"no-target.json", "event 1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    int status = Run("--headless --frames 1 --dump " + Quoted("dump.json") + " " + c.args);
    EXPECT_NE(status, 0);
    EXPECT_NE(status, -1);  // refused, not crashed
    std::string err = Stderr();
    for (const std::string& word : c.named) EXPECT_NE(err.find(word), std::string::npos) << err;
    EXPECT_FALSE(Exists("dump.json"));
  }
}

}  // namespace
}  // namespace gh::test
