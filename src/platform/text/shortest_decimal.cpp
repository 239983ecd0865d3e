#include "platform/text/shortest_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace gh {
namespace {

// printf's "%.*e" form of `magnitude` with `count` significant digits: the
// nearest decimal of that length.
ShortestDecimal Nearest(double magnitude, int count) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", count - 1, magnitude);
  ShortestDecimal d;
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') d.digits[d.count++] = *p;
  d.exponent = std::atoi(p + 1);
  return d;
}

// The same length, one unit higher in the last digit.
ShortestDecimal NextUp(ShortestDecimal d) {
  int i = d.count - 1;
  for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits[0] = '1';
    ++d.exponent;
  }
  return d;
}

double ReadBack(const char* text, double) { return std::strtod(text, nullptr); }
float ReadBack(const char* text, float) { return std::strtof(text, nullptr); }

template <class T>
bool ReadsBackAs(const ShortestDecimal& d, T magnitude) {
  char text[48];
  int n = 0;
  text[n++] = d.digits[0];
  text[n++] = '.';
  for (int i = 1; i < d.count; ++i) text[n++] = d.digits[i];
  std::snprintf(text + n, sizeof text - static_cast<size_t>(n), "e%d", d.exponent);
  return ReadBack(text, T{}) == magnitude;
}

template <class T>
ShortestDecimal Shortest(T magnitude) {
  constexpr int kMostDigits = std::numeric_limits<T>::max_digits10;
  ShortestDecimal d;
  for (int count = 1; count <= kMostDigits; ++count) {
    d = Nearest(static_cast<double>(magnitude), count);
    if (ReadsBackAs(d, magnitude)) break;
    // Just above a power of two the gap to the number below is half the gap
    // above, so the nearest decimal may fall short below while the next one up
    // still reads back.
    ShortestDecimal up = NextUp(d);
    if (ReadsBackAs(up, magnitude)) {
      d = up;
      break;
    }
  }
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

int DigitsOf(int n) {
  int digits = 1;
  for (; n >= 10; n /= 10) ++digits;
  return digits;
}

}  // namespace

ShortestDecimal ShortestDigits(double magnitude) { return Shortest(magnitude); }
ShortestDecimal ShortestDigits(float magnitude) { return Shortest(magnitude); }

std::string ShortestText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::string text = std::signbit(value) ? "-" : "";
  if (value == 0) return text + "0";
  const ShortestDecimal d = ShortestDigits(std::fabs(value));
  const int e = d.exponent;
  const int scientificLength = d.count + (d.count > 1) + 2 + std::max(2, DigitsOf(std::abs(e)));
  const int fixedLength = e >= 0 ? std::max(d.count, e + 1) + (d.count > e + 1) : 1 + -e + d.count;
  if (fixedLength <= scientificLength) {
    if (e < 0) {
      text += "0.";
      text.append(static_cast<size_t>(-e - 1), '0');
      text.append(d.digits, static_cast<size_t>(d.count));
    } else if (e + 1 >= d.count) {
      // A whole number shows all of its digits, exactly as it is stored.
      char whole[320];
      std::snprintf(whole, sizeof whole, "%.0f", std::fabs(value));
      text += whole;
    } else {
      for (int i = 0; i <= e || i < d.count; ++i) {
        if (i == e + 1) text += '.';
        text += i < d.count ? d.digits[i] : '0';
      }
    }
    return text;
  }
  text += d.digits[0];
  if (d.count > 1) {
    text += '.';
    text.append(d.digits + 1, static_cast<size_t>(d.count - 1));
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", e < 0 ? '-' : '+', std::abs(e));
  return text + exponent;
}

}  // namespace gh
