/*
 * Turns doubles into text, and rounds to decimals by way of text, so that the rounding works on
 * the exact binary value and not on a scaled product. AppendReal deals with the special values and
 * the sign first, then places the point among the shortest digits.
 */
#include "course/python_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/text/shortest_decimal.h"

namespace gh::course {

void AppendReal(std::string& out, double value) {
  if (std::isnan(value)) {
    out += "NaN";
    return;
  }
  if (std::isinf(value)) {
    out += value < 0 ? "-Infinity" : "Infinity";
    return;
  }
  // signbit also catches negative zero, which comes out as "-0.0".
  if (std::signbit(value)) out += '-';
  if (value == 0) {
    out += "0.0";
    return;
  }
  const ShortestDecimal d = ShortestDigits(std::fabs(value));
  const int point = d.exponent + 1;  // digits before the decimal point
  // 0.00001 has exponent -5, so point is -4 and the text is "1e-05"; 0.0001 has point -3 and stays
  // fixed, with three zeros after "0.".
  if (point <= -4 || point > 16) {
    out += d.digits[0];
    if (d.count > 1) {
      out += '.';
      out.append(d.digits + 1, static_cast<size_t>(d.count - 1));
    }
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    out += exponent;
  } else if (point <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-point), '0');
    out.append(d.digits, static_cast<size_t>(d.count));
  } else if (point >= d.count) {
    out.append(d.digits, static_cast<size_t>(d.count));
    out.append(static_cast<size_t>(point - d.count), '0');
    out += ".0";
  } else {
    out.append(d.digits, static_cast<size_t>(point));
    out += '.';
    out.append(d.digits + point, static_cast<size_t>(d.count - point));
  }
}

std::string RealText(double value) {
  std::string out;
  AppendReal(out, value);
  return out;
}

double Round(double value, int decimals) {
  if (!std::isfinite(value)) return value;
  // The largest double has 309 digits before its point, which leaves room for some 88 decimals.
  char text[400];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return std::strtod(text, nullptr);
}

// Ties go to even under the default rounding mode: 2.5 gives 2, 3.5 gives 4.
int64_t RoundWhole(double value) { return static_cast<int64_t>(std::nearbyint(value)); }

double Degrees(double radians) { return radians * (180.0 / M_PI); }
double Radians(double degrees) { return degrees * (M_PI / 180.0); }

}  // namespace gh::course
