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

// Adds each faulty option to a command line that succeeds without it, so the refusal must come
// from that option. The loop uses EXPECT, so one failing case does not hide the others, and the
// last run shows that the base command line works.
TEST_F(CommandLine, FaultyOptionsGiveTheUsageAndStatusTwoAndRunNothing) {
  struct Case {
    // The shell splits this text, so '' reaches the program as an empty value.
    std::string args;
    std::string named;  // what the message must say is wrong
  };
  // Several cases sit just past a limit, such as 1000001 seconds, 60000001 frames, or a frame cap
  // of 0 or 1001. Others test the parsing: trailing letters, fractions, a number too long for 64
  // bits, and upper case. In "--dump --mute" the second option must not be taken as the value of
  // the first.
  const std::vector<Case> cases = {
      {"--bogus", "unknown option \"--bogus\""},
      {"Level_01_01", "unknown option \"Level_01_01\""},
      {"--scene", "--scene needs a value"},
      {"--dump --mute", "--dump needs a value"},
      {"--input", "--input needs a value"},
      {"--scene ../scenes/Sandbox", "../scenes/Sandbox"},
      {"--seconds abc", "--seconds takes a number of seconds from 0 to 1000000, not \"abc\""},
      {"--seconds -5", "not \"-5\""},
      {"--seconds 5s", "not \"5s\""},
      {"--seconds inf", "not \"inf\""},
      {"--seconds ''", "not \"\""},
      {"--seconds 1e308", "not \"1e308\""},  // accepted once, and the run never ended
      {"--seconds 1000001", "not \"1000001\""},
      {"--frames 2.5", "--frames takes a whole number from 0 to 60000000, not \"2.5\""},
      {"--frames 60000001", "not \"60000001\""},
      {"--frames -1", "not \"-1\""},
      {"--frames 99999999999999999999", "not \"99999999999999999999\""},
      {"--seed -1", "--seed takes a whole number, not \"-1\""},
      {"--lang xx", "--lang takes one of en, ru, es, fr, it, de, not \"xx\""},
      {"--lang EN", "not \"EN\""},
      {"--ads", "--ads needs a value"},
      {"--ads sometimes", "--ads takes one of on, off, fail, never-close, not \"sometimes\""},
      {"--ads ON", "not \"ON\""},
      {"--fps-cap 0", "--fps-cap takes a whole number of frames per second from 1 to 1000, not \"0\""},
      {"--fps-cap 1001", "not \"1001\""},
      {"--fps-cap 30.5", "not \"30.5\""},
      {"--renderer", "--renderer needs a value"},
      {"--renderer opengl", "--renderer takes auto, gpu or software, not \"opengl\""},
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
    // The cases share one scratch folder, so a dump written by one would also fail the cases after
    // it.
    EXPECT_FALSE(Exists("dump.json"));
  }
  // The same run without a faulty option does write it.
  ASSERT_EQ(Run("--headless --scene Sandbox --frames 1 --dump " + Quoted("dump.json")), 0) << Stderr();
  EXPECT_TRUE(Exists("dump.json"));
}

// Help that was asked for is no error, so the usage goes to stdout and stderr stays empty.
TEST_F(CommandLine, HelpPrintsTheUsageAndSucceeds) {
  ASSERT_EQ(Run("--help"), 0) << Stderr();
  // Searching backwards from position 0 can match only at the very start, so the usage must be the
  // first thing printed.
  EXPECT_EQ(Stdout().rfind("usage: gravehill", 0), 0u) << Stdout();
  EXPECT_TRUE(Stderr().empty()) << Stderr();
}

TEST_F(CommandLine, VersionPrintsTheBuildsVersionAndSucceeds) {
  ASSERT_EQ(Run("--version"), 0) << Stderr();
  // Compares the whole output, so an extra line or a missing newline fails too.
  EXPECT_EQ(Stdout(), "gravehill " GH_GAME_VERSION "\n");
  EXPECT_TRUE(Stderr().empty()) << Stderr();
}

// The options here are well formed but the start itself fails, which gives status 1 where a faulty
// option gives 2. Each message must contain all the words listed for its case, usually the file
// and what is wrong in it, and no dump may be left.
TEST_F(CommandLine, AStartThatCannotBeMadeFailsNamingTheCulprit) {
  WriteFile("not-json.json", "[{\"at\": 1, \"down\": ");
  // Event 0 is good and event 1 has no action, so the message must point at the right one,
  // counting from 0.
  WriteFile("no-target.json", R"([{"at": 1, "down": "GasButton"}, {"at": 2}])");
  // Each of these was once taken without a word, or escaped as a crash.
  WriteFile("typo.json", R"([{"at": 1, "clik": "Canvas/PauseButton"}])");
  // Well-formed JSON, but 1e400 is beyond the largest double, about 1.8e308.
  WriteFile("huge.json", R"([{"at": 1e400, "down": "GasButton"}])");
  // This is 2 to the power of 64 minus 1, the largest unsigned 64-bit value; converted to a signed
  // one it would become -1.
  WriteFile("wrapping.json", R"([{"frame": 18446744073709551615, "down": "GasButton"}])");
  // The text before the zero byte is a complete script, so a reader that stopped there would
  // accept the file. The byte is added as a character because a string built from a plain literal
  // would end at it.
  WriteFile("nul.json", std::string(R"([{"at": 1, "down": "GasButton"}])") + '\0' + "]");
  // The brackets balance, so depth is the fault to report. A parser that recursed for each level
  // could run out of stack.
  WriteFile("deep.json", std::string(100000, '[') + std::string(100000, ']'));
  WriteFile("unpause.json", R"([{"at": 1, "pause": false}])");
  WriteFile("resume-text.json", R"([{"at": 1, "resume": "yes"}])");
  // A folder under a script's name: the path exists, so the message must differ from the one for a
  // missing file.
  std::filesystem::create_directories(PathOf("folder.json"));
  struct Case {
    std::string args;
    std::vector<std::string> named;
  };
  const std::vector<Case> cases = {
      {"--scene NoSuchLevel", {"NoSuchLevel", "cannot open the scene file"}},
      {"--scene Sandbox --input " + Quoted("missing.json"), {"missing.json", "cannot open the input script"}},
      {"--scene Sandbox --input " + Quoted("not-json.json"), {"not-json.json", "not valid JSON"}},
      {"--scene Sandbox --input " + Quoted("no-target.json"), {"no-target.json", "event 1"}},
      {"--scene Sandbox --input " + Quoted("typo.json"), {"typo.json", "event 0", "unknown key \"clik\""}},
      {"--scene Sandbox --input " + Quoted("huge.json"), {"huge.json", "number out of range"}},
      {"--scene Sandbox --input " + Quoted("wrapping.json"), {"wrapping.json", "event 0", "\"frame\""}},
      {"--scene Sandbox --input " + Quoted("nul.json"), {"nul.json", "NUL byte"}},
      {"--scene Sandbox --input " + Quoted("deep.json"), {"deep.json", "deeper than 64"}},
      {"--scene Sandbox --input " + Quoted("folder.json"), {"folder.json", "it is a directory"}},
      {"--scene Sandbox --input " + Quoted("unpause.json"),
       {"unpause.json", "event 0", R"("pause" takes true (the other is "resume": true))"}},
      {"--scene Sandbox --input " + Quoted("resume-text.json"),
       {"resume-text.json", R"("resume" takes true)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    int status = Run("--headless --frames 1 --dump " + Quoted("dump.json") + " " + c.args);
    EXPECT_EQ(status, 1);  // refused, not crashed
    std::string err = Stderr();
    // The words are looked for one by one, so their order and the text between them are free to
    // change.
    for (const std::string& word : c.named) EXPECT_NE(err.find(word), std::string::npos) << err;
    EXPECT_FALSE(Exists("dump.json"));
  }
}

}  // namespace
}  // namespace gh::test
