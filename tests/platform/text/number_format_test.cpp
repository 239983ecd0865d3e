/*
 * Checks number formatting against the shared case table, at the extremes of double, and with
 * patterns it does not know. An unknown pattern gives the shortest form of the number and one
 * warning, which the capturing fixture counts.
 */
#include "platform/text/number_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/log.h"
#include "platform/text/number_cases.h"

namespace gh {
namespace {

TEST(FormatNumber, FormatsTheGamesPatterns) {
  for (const FormatCase& c : kFormatCases)
    EXPECT_EQ(FormatNumber(c.value, c.pattern), c.expected) << c.value << " with " << c.pattern;
}

TEST(FormatNumber, ExtremesStayReadable) {
  EXPECT_EQ(FormatNumber(5e-324, "0.0"), "0.0");
  EXPECT_EQ(FormatNumber(-0.0, "0"), "0");
  EXPECT_EQ(FormatNumber(1.0 / 0.0, "0"), "Infinity");
  EXPECT_EQ(FormatNumber(-1.0 / 0.0, "#,##0"), "-Infinity");
  EXPECT_EQ(FormatNumber(0.0 / 0.0, "0.0"), "NaN");
  std::string max = FormatNumber(1.7976931348623157e308, "#,##0");
  EXPECT_EQ(max.substr(0, 8), "179,769,");
  // 309 digits make 103 groups of three, with a separator between each two neighbours.
  EXPECT_EQ(max.size(), 309u + 102u);  // 309 digits, 102 separators
}

class LogCapture : public testing::Test {
 protected:
  void SetUp() override {
    SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override { SetLogSink({}); }
  std::vector<std::string> lines;
};

using FormatNumberUnknown = LogCapture;

TEST_F(FormatNumberUnknown, ShowsTheShortestFormAndWarnsOncePerPattern) {
  EXPECT_EQ(FormatNumber(42.65, "0.#"), "42.65");
  EXPECT_EQ(FormatNumber(1250, "0.#"), "1250");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("warning: "), std::string::npos);
  EXPECT_NE(lines[0].find("\"0.#\""), std::string::npos);

  const char* unknown[] = {"", "#,##", "00", "0.", "0,0", "0.0000000000", "0.0x"};
  for (const char* pattern : unknown) EXPECT_EQ(FormatNumber(-1.5, pattern), "-1.5") << pattern;
  // The pattern reported above adds nothing more, while the seven new ones, the empty one
  // included, add one warning each, which makes eight.
  EXPECT_EQ(lines.size(), 1u + std::size(unknown));
}

}  // namespace
}  // namespace gh
