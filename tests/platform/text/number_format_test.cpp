#include "platform/text/number_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/log.h"

namespace gh {
namespace {

struct FormatCase {
  double value;
  const char* pattern;
  const char* expected;
};

TEST(FormatNumber, FormatsTheGamesPatterns) {
  const FormatCase cases[] = {
      // One decimal, halves away from zero, judged on the decimal as written.
      {42.65, "0.0", "42.7"},
      {42.64, "0.0", "42.6"},
      {-42.65, "0.0", "-42.7"},
      {0.05, "0.0", "0.1"},
      {0.04, "0.0", "0.0"},
      {-0.04, "0.0", "0.0"},
      {1.005, "0.0", "1.0"},
      {9.95, "0.0", "10.0"},
      {99.96, "0.0", "100.0"},
      {0, "0.0", "0.0"},
      {7, "0.0", "7.0"},
      {2.675, "0.0", "2.7"},
      {1234.56, "0.0", "1234.6"},
      {static_cast<double>(0.35f), "0.0", "0.4"},  // a float, widened
      {static_cast<double>(42.65f), "0.0", "42.7"},
      {static_cast<double>(-0.25f), "0.0", "-0.3"},
      // Whole numbers.
      {0, "0", "0"},
      {0.5, "0", "1"},
      {-0.5, "0", "-1"},
      {1.4999, "0", "1"},
      {2.5, "0", "3"},
      {-2.5, "0", "-3"},
      {-0.4, "0", "0"},
      {1250, "0", "1250"},
      {2147483647, "0", "2147483647"},
      {-2147483648.0, "0", "-2147483648"},
      // Thousands grouped.
      {0, "#,##0", "0"},
      {999, "#,##0", "999"},
      {1000, "#,##0", "1,000"},
      {1250, "#,##0", "1,250"},
      {999999.5, "#,##0", "1,000,000"},
      {-1234567, "#,##0", "-1,234,567"},
      {-999, "#,##0", "-999"},
      {100000, "#,##0", "100,000"},
      {2147483647, "#,##0", "2,147,483,647"},
      {-2147483648.0, "#,##0", "-2,147,483,648"},
      {2147483520, "#,##0", "2,147,483,520"},  // a whole float: every digit kept
      {16777217, "#,##0", "16,777,217"},
      {1e20, "#,##0", "100,000,000,000,000,000,000"},
      // Grouping and decimals together, and more decimals.
      {1234.25, "#,##0.0", "1,234.3"},
      {1.005, "0.00", "1.01"},
      {-0.0049, "0.00", "0.00"},
      {0.125, "0.00", "0.13"},
  };
  for (const FormatCase& c : cases)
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
  EXPECT_EQ(lines.size(), 1u + std::size(unknown));
}

}  // namespace
}  // namespace gh
