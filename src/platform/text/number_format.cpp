/*
 * Turns a double into display text in three steps: the pattern becomes a grouping flag and a count
 * of decimals, the value's shortest decimal digits are rounded as characters to a whole number of
 * units of the last shown place, and those units are laid out with sign, commas and point.
 * Rounding the decimal digits rather than the binary value is what puts halves where a reader
 * expects them. A pattern that does not parse skips all three steps.
 */
#include "platform/text/number_format.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <set>

#include "platform/text/log.h"
#include "platform/text/shortest_decimal.h"

namespace gh {
namespace {

constexpr int kMaxDecimals = 9;

struct Pattern {
  bool grouped = false;
  int decimals = 0;
};

std::optional<Pattern> ParsePattern(std::string_view text) {
  Pattern pattern;
  if (text.starts_with("#,##")) {
    pattern.grouped = true;
    text.remove_prefix(4);
  }
  if (!text.starts_with('0')) return std::nullopt;
  text.remove_prefix(1);
  if (text.empty()) return pattern;
  // Refuses a bare "0." as well as too many decimals; size() - 1 is the number of characters after
  // the point.
  if (text[0] != '.' || text.size() == 1 || text.size() - 1 > kMaxDecimals) return std::nullopt;
  for (char c : text.substr(1))
    if (c != '0') return std::nullopt;
  pattern.decimals = static_cast<int>(text.size() - 1);
  return pattern;
}

ShortestDecimal DecimalOf(double magnitude) {
  // Whole numbers are exact in a double; only fractions need the float's view.
  bool fractional = magnitude != std::trunc(magnitude);
  // The range test must come first, since converting a double beyond float's range to float is
  // undefined.
  bool exactFloat = magnitude <= std::numeric_limits<float>::max() &&
                    static_cast<double>(static_cast<float>(magnitude)) == magnitude;
  if (fractional && exactFloat) return ShortestDigits(static_cast<float>(magnitude));
  return ShortestDigits(magnitude);
}

// Rounds to a whole number of 10^-decimals units, half up. Writes its digits to
// `out` (no leading zeros; empty for zero) and returns their count.
constexpr int kMaxUnitDigits = 330;  // 309 whole digits of DBL_MAX plus decimals

// 42.65 arrives as digits 4265 with exponent 1, so one decimal keeps three digits, 426, and the 5
// after them makes it 427 units.
int RoundToUnits(const ShortestDecimal& d, int decimals, char* out) {
  int kept = d.exponent + 1 + decimals;  // digits left of the rounding point
  // The value is below a tenth of a unit, like 0.04 with no decimals, and cannot round up.
  if (kept < 0) return 0;
  // The first digit sits just right of the rounding point: with no decimals 0.5 becomes one unit
  // and 0.4 none.
  if (kept == 0) {
    if (d.digits[0] < '5') return 0;
    out[0] = '1';
    return 1;
  }
  int count = 0;
  for (int i = 0; i < kept; ++i) out[count++] = i < d.count ? d.digits[i] : '0';
  // Carries through trailing nines. 9.96 to one decimal keeps 99, both turn to 0, and the digits
  // shift right to make 100 units, shown as 10.0.
  if (kept < d.count && d.digits[kept] >= '5') {
    int i = count - 1;
    for (; i >= 0 && out[i] == '9'; --i) out[i] = '0';
    if (i >= 0) {
      ++out[i];
    } else {
      for (int j = count; j > 0; --j) out[j] = out[j - 1];
      out[0] = '1';
      ++count;
    }
  }
  return count;
}

std::string Compose(bool negative, const char* units, int count, const Pattern& pattern) {
  // Pad with leading zeros so there is at least one whole digit.
  char padded[kMaxUnitDigits + kMaxDecimals + 2];
  // 5 units with two decimals widen to 005, which gives "0.05".
  int width = std::max(count, pattern.decimals + 1);
  int zeros = width - count;
  for (int i = 0; i < zeros; ++i) padded[i] = '0';
  for (int i = 0; i < count; ++i) padded[zeros + i] = units[i];

  int whole = width - pattern.decimals;
  std::string text;
  text.reserve(static_cast<size_t>(width + whole / 3 + 2));
  // A count of zero means the value rounded away, so -0.04 with one decimal shows as "0.0".
  if (negative && count > 0) text += '-';
  for (int i = 0; i < whole; ++i) {
    if (pattern.grouped && i > 0 && (whole - i) % 3 == 0) text += ',';
    text += padded[i];
  }
  if (pattern.decimals > 0) {
    text += '.';
    text.append(padded + whole, static_cast<size_t>(pattern.decimals));
  }
  return text;
}

void WarnUnknownPattern(std::string_view pattern, double value) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> warned;
  {
    std::lock_guard lock(mutex);
    if (warned.contains(pattern)) return;
    warned.emplace(pattern);
  }
  // Logged after the lock is released, so a log sink that itself formats with an unknown pattern
  // does not deadlock.
  LogWarning("unknown number pattern \"" + std::string(pattern) + "\", showing " + ShortestText(value) +
             " as is");
}

}  // namespace

std::string FormatNumber(double value, std::string_view patternText) {
  std::optional<Pattern> pattern = ParsePattern(patternText);
  if (!pattern) {
    WarnUnknownPattern(patternText, value);
    return ShortestText(value);
  }
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";

  char units[kMaxUnitDigits];
  // Zero has no significant digits to ask for, so it goes straight to Compose as an empty run of
  // units.
  int count = value == 0 ? 0 : RoundToUnits(DecimalOf(std::fabs(value)), pattern->decimals, units);
  return Compose(value < 0, units, count, *pattern);
}

}  // namespace gh
