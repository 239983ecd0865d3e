/*
 * Feeds command lines to ParseOptions and checks what comes back: options on success, or nothing
 * and a message in the error string. One test walks a table of accepted and refused values, one
 * sets many options in a single line, one pins the exact refusal text for an endless level, and
 * the last reads the option table's own help texts. No game is started, so a failure here points
 * at the parser or its table.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <sstream>

namespace gh {
namespace {

// Splits on whitespace alone and knows no quoting, so an argument with a space inside cannot be
// written this way. An empty line gives no words.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// Each limit of the table is a value the option takes, and the one past it is not.
TEST(Options, EachLimitIsTakenAndTheValuePastItRefused) {
  struct Case {
    std::string args;
    bool taken;
  };
  const Case cases[] = {
      {"--seconds 0", true},
      {"--seconds 1000000", true},
      {"--seconds 1000000.5", false},
      {"--frames 0", true},
      {"--frames 60000000", true},
      {"--frames 60000001", false},
      {"--fps-cap 1", true},
      {"--fps-cap 1000", true},
      {"--fps-cap 0", false},
      {"--seed 0", true},
      {"--seed 4294967295", true},
      {"--seed 4294967296", false},
      {"--lang de", true},
      {"--lang DE", false},
      {"--ads never-close", true},
      {"--renderer software", true},
      {"--scene Level_10_03", true},
      {"--scene a.b", false},
      {"--endless 1", true},
      {"--endless 10", true},
      {"--endless 0", false},
      {"--endless 11", false},
      {"--endless 3.5", false},
      {"--daily", true},
      // Each of these chooses the race: two at once is a mistake, not a preference.
      {"--endless 2 --daily", false},
      {"--scene Level_01_01 --endless 2", false},
      {"--daily --scene Garage", false},
  };
  for (const Case& c : cases) {
    // Declared inside the loop so that the text printed with a failing case comes from that case
    // and not from an earlier refusal.
    std::string error;
    EXPECT_EQ(ParseOptions(Words(c.args), error).has_value(), c.taken) << c.args << ": " << error;
  }
}

TEST(Options, EachOptionSetsWhatItNames) {
  std::string error;
  std::optional<Options> o = ParseOptions(
      Words("--scene Level_02_01 --seconds 2.5 --frames 9 --fps-cap 30 --seed 7 --lang ru --ads fail "
            "--renderer gpu --data-dir d --assets a --input i --dump u --screenshot s --headless "
            "--autopilot --fullscreen --mute --version -h"),
      error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->scene, "Level_02_01");
  EXPECT_EQ(o->seconds, 2.5);
  EXPECT_EQ(o->frames, 9);
  EXPECT_EQ(o->fpsCap, 30);
  EXPECT_EQ(o->seed, 7u);
  EXPECT_EQ(o->lang, "ru");
  EXPECT_EQ(o->ads, AdMode::Fail);
  EXPECT_EQ(o->renderer, RendererChoice::Gpu);
  // Five one-letter values joined in a fixed order catch a mix-up in one comparison: with --input
  // and --dump swapped the result would be "dauis".
  EXPECT_EQ(o->dataDir + o->assetsDir + o->inputFile + o->dumpFile + o->screenshotFile, "daius");
  // --version and -h stand at the end of the line and must not stop the parse from returning the
  // rest.
  EXPECT_TRUE(o->headless && o->autopilot && o->fullscreen && o->mute && o->version && o->help);
}

TEST(Options, ARefusedEndlessLevelIsNamedWithTheLevelsThereAre) {
  std::string error;
  EXPECT_FALSE(ParseOptions(Words("--endless 12"), error));
  EXPECT_EQ(error, "--endless takes a level from 1 to 10, not \"12\"");
  // The error string still comes from the refusal above, so success is judged by the optional and
  // not by the text being empty.
  std::optional<Options> o = ParseOptions(Words("--endless 4"), error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->endless, 4);
  EXPECT_FALSE(o->daily);
  o = ParseOptions(Words("--daily"), error);
  ASSERT_TRUE(o) << error;
  EXPECT_TRUE(o->daily && !o->endless);
}

// The manual page is made from these texts: each option's own, limits filled in.
TEST(Options, AnOptionsHelpIsOneLineWithItsLimits) {
  for (const OptionSpec& option : OptionTable()) {
    const std::string help = HelpOf(option);
    SCOPED_TRACE(option.name);
    EXPECT_FALSE(help.empty());
    // A brace would be a limit's placeholder left unfilled, and a newline would break the one-line
    // form; finding a single one of these characters fails the check.
    EXPECT_EQ(help.find_first_of("{}\n"), std::string::npos) << help;
    EXPECT_NE(UsageText().find(std::string("  ") + option.name), std::string::npos);
  }
}

}  // namespace
}  // namespace gh
