/*
 * Checks the text against a small grammar before strtod converts it, because strtod alone would
 * also take leading spaces, plus signs, hexadecimal and words.
 */
#include "platform/text/number_parse.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace gh {
namespace {

bool IsPlainDecimal(std::string_view s) {
  size_t i = 0;
  auto digits = [&] {
    size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  if (i < s.size() && s[i] == '-') ++i;
  size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  // Digits on both sides of the point count together, so ".5" and "3." pass while "." and "-"
  // fail.
  if (mantissa == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  if (!IsPlainDecimal(text)) return std::nullopt;
  // The grammar above is a subset of strtod's in every locale's "C" part.
  const std::string copy(text);
  // strtod does not reset errno on success, so a stale ERANGE would reject a good number.
  errno = 0;
  const double value = std::strtod(copy.c_str(), nullptr);
  if (errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace gh
