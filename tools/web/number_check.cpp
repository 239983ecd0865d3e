// The shared table of number texts, checked on the browser's C library (run
// under node by ./web --test); the desktop test build checks the same table.
#include <cstdio>
#include <string>

#include "number_cases.h"
#include "platform/text/number_format.h"
#include "platform/text/number_parse.h"

int main() {
  int passed = 0, failed = 0;
  for (const gh::FormatCase& c : gh::kFormatCases) {
    const std::string got = gh::FormatNumber(c.value, c.pattern);
    if (got == c.expected) {
      ++passed;
    } else {
      ++failed;
      std::printf("FormatNumber(%.17g, \"%s\") gave \"%s\", wanted \"%s\"\n", c.value, c.pattern, got.c_str(),
                  c.expected);
    }
  }
  for (const gh::ParseCase& c : gh::kParseCases) {
    if (gh::ParseDecimal(c.text) == c.value) {
      ++passed;
    } else {
      ++failed;
      std::printf("ParseDecimal(\"%s\") read wrongly\n", c.text);
    }
  }
  std::printf("numbers: %d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
