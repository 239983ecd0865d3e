/*
 * Runs the decimal parser over the shared case table and compares each result with the expected
 * value.
 */
#include "platform/text/number_parse.h"

#include <gtest/gtest.h>

#include "platform/text/number_cases.h"

namespace gh {
namespace {

TEST(ParseDecimal, ReadsPlainDecimalsOnly) {
  for (const ParseCase& c : kParseCases) EXPECT_EQ(ParseDecimal(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace gh
