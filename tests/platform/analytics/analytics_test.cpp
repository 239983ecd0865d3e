// The analytics client: a dependency check that completes on a later frame,
// and one line per session start in the data folder once collection is on.
#include "platform/analytics/analytics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "platform/text/language.h"
#include "platform/text/log.h"

namespace gh::test {
namespace {

// Gives each test a data folder path named after the process id. SetUp only clears the path and
// does not create the folder, so a test can tell whether the client made it. The configuration,
// log sink and device language outlive a test, so whatever a test changes has to be put back.
class Analytics : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("gh-analytics-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
  }
  void TearDown() override {
    ConfigureAnalytics("", "");
    SetLogSink({});
    std::filesystem::remove_all(dir);
  }
  // A file that does not exist fails to open and reads as no lines, so tests can call this before
  // anything was written.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::ifstream in(dir / "analytics.jsonl");
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir;
};

TEST_F(Analytics, TheCheckCompletesOnALaterFrameAndLateContinuationsRunAtOnce) {
  ConfigureAnalytics(dir.string(), "1.2.3");
  auto check = CheckAndFixDependenciesAsync();
  std::vector<DependencyStatus> seen;
  check->ContinueWith([&](DependencyStatus s) { seen.push_back(s); });
  PumpAnalytics();  // the frame it was started in
  EXPECT_FALSE(check->IsCompleted());
  PumpAnalytics();
  ASSERT_TRUE(check->IsCompleted());
  EXPECT_EQ(seen, std::vector<DependencyStatus>{DependencyStatus::Available});
  EXPECT_TRUE(std::filesystem::is_directory(dir));  // made where it was missing
  // No pump follows this call, so the second entry can only come from ContinueWith running the
  // callback itself.
  check->ContinueWith([&](DependencyStatus s) { seen.push_back(s); });
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Analytics, CollectionRecordsOneLinePerSessionStart) {
  SetDeviceLanguage(Language::German);
  ConfigureAnalytics(dir.string(), "1.2.3");
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(Lines().empty());  // nothing before collection is on
  // Four calls switch collection on, on again, off and on. They still give one line, because a
  // session is counted per ConfigureAnalytics call and not per switch.
  SetAnalyticsCollectionEnabled(true);
  SetAnalyticsCollectionEnabled(true);  // a second scene's start-up
  SetAnalyticsCollectionEnabled(false);
  SetAnalyticsCollectionEnabled(true);
  std::vector<std::string> lines = Lines();
  ASSERT_EQ(lines.size(), 1u);
  nlohmann::json entry = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(entry["event"], "session_start");
  EXPECT_EQ(entry["version"], "1.2.3");
  EXPECT_EQ(entry["language"], "de");
  EXPECT_TRUE(std::regex_match(entry["time"].get<std::string>(),
                               std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}Z")))
      << entry["time"];

  ConfigureAnalytics(dir.string(), "1.2.4");  // the next run
  SetAnalyticsCollectionEnabled(true);
  lines = Lines();
  ASSERT_EQ(lines.size(), 2u);  // appended; the first is kept
  EXPECT_EQ(nlohmann::json::parse(lines[1])["version"], "1.2.4");
  // The language is shared by the whole process, so German must not leak into later tests.
  SetDeviceLanguage(LanguageFromEnvironment());
}

TEST_F(Analytics, WithoutADataFolderNothingIsWritten) {
  ConfigureAnalytics("", "1.2.3");
  EXPECT_EQ(AnalyticsFile(), "");
  SetAnalyticsCollectionEnabled(true);
  // Collection still counts as on without a folder; only the writing is left out.
  EXPECT_TRUE(AnalyticsCollectionEnabled());
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(Analytics, AFolderThatCannotBeWrittenIsAWarningNamingTheFile) {
  std::filesystem::create_directories(dir);
  // A plain file takes the place of the data folder, so no analytics.jsonl can be created beneath
  // it.
  std::ofstream(dir / "plain-file") << "not a folder";
  std::vector<std::string> warnings;
  // This sink keeps every line and not just warnings, so the size check below also shows that
  // nothing else was logged.
  SetLogSink([&](std::string_view line) { warnings.emplace_back(line); });
  ConfigureAnalytics((dir / "plain-file").string(), "1.2.3");
  SetAnalyticsCollectionEnabled(true);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find((dir / "plain-file" / "analytics.jsonl").string()), std::string::npos)
      << warnings[0];
}

// A link left in the data folder in place of the file gets no line: it is
// refused with a warning, and the file it points to keeps its bytes.
TEST_F(Analytics, ALinkAtTheFilesNameIsNotWrittenThrough) {
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "elsewhere.txt") << "theirs\n";
  std::filesystem::create_symlink(dir / "elsewhere.txt", dir / "analytics.jsonl");
  std::vector<std::string> warnings;
  SetLogSink([&](std::string_view line) { warnings.emplace_back(line); });
  ConfigureAnalytics(dir.string(), "1.2.3");
  SetAnalyticsCollectionEnabled(true);
  std::ifstream in(dir / "elsewhere.txt");
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(all, "theirs\n");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("analytics.jsonl"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace gh::test
