#pragma once
// The shortest decimal that reads back as the same number: the digits behind
// the HUD's rounding and the plain form of a number in messages. Built on
// printf and strtod alone, so every C library that rounds them correctly gives
// the same digits.
#include <string>

namespace gh {

// A positive finite number as significant digits d0 d1 ... with d0.d1... x 10^exponent.
struct ShortestDecimal {
  char digits[24] = {};  // round-trip forms have at most 17
  int count = 0;
  int exponent = 0;
};

// The fewest digits that read back as `magnitude` (positive and finite); of
// several such, the one nearest to it.
ShortestDecimal ShortestDigits(double magnitude);
ShortestDecimal ShortestDigits(float magnitude);

// Any double in its shortest form, fixed ("0.001", "1250") or scientific
// ("1e+20", "1.5e-07"), whichever is shorter, fixed when equal; a whole
// number in fixed form shows its exact digits. "inf", "-inf" and "nan" for the rest.
std::string ShortestText(double value);

}  // namespace gh
