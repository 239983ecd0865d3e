// The analytics client end to end: a race scene switches collection on, and
// each run with a data folder records one session line there.
#include <string>
#include <vector>

#include "binary_run.h"

namespace gh::test {
namespace {

using AnalyticsRun = BinaryRun;

TEST_F(AnalyticsRun, EachRunWithADataFolderRecordsOneSessionLine) {
  for (std::string lang : {"fr", "de"})
    ASSERT_EQ(
        Run("--headless --scene Level_01_01 --frames 30 --lang " + lang + " --data-dir " + Quoted("data")), 0)
        << Stderr();
  std::vector<nlohmann::json> lines;
  std::istringstream text(ReadText("data/analytics.jsonl"));
  for (std::string line; std::getline(text, line);)
    lines.push_back(nlohmann::json::parse(line, nullptr, false));
  ASSERT_EQ(lines.size(), 2u);
  const char* languages[] = {"fr", "de"};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["event"], "session_start");
    EXPECT_EQ(lines[i]["language"], languages[i]);
    EXPECT_FALSE(lines[i]["version"].get<std::string>().empty());
  }
}

}  // namespace
}  // namespace gh::test
