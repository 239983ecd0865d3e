/*
 * Checks that log lines go to an installed sink with their level in front and no line end, and to
 * stderr once the sink is cleared. A sink may itself log.
 */
#include "platform/text/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gh {
namespace {

TEST(Log, SinkTakesWholeLinesUntilCleared) {
  std::vector<std::string> lines;
  SetLogSink([&](std::string_view line) { lines.emplace_back(line); });
  LogWarning("brake temperature out of range");
  LogInfo("garage loaded");
  LogWarning("");
  SetLogSink({});

  testing::internal::CaptureStderr();
  LogWarning("to stderr");
  LogInfo("also stderr");
  std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(lines, (std::vector<std::string>{"warning: brake temperature out of range", "info: garage loaded",
                                             "warning: "}));
  EXPECT_EQ(err, "warning: to stderr\ninfo: also stderr\n");
}

TEST(Log, SinkMayLogWithoutDeadlock) {
  std::vector<std::string> lines;
  SetLogSink([&](std::string_view line) {
    lines.emplace_back(line);
    // Only the first line logs again; without the size check the sink would call itself without
    // end.
    if (lines.size() == 1) LogInfo("nested");
  });
  LogWarning("outer");
  SetLogSink({});
  EXPECT_EQ(lines, (std::vector<std::string>{"warning: outer", "info: nested"}));
}

}  // namespace
}  // namespace gh
