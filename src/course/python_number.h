#pragma once
// Numbers as the course files have always been written: a real number in its
// shortest form that reads back the same ("0.5", "1455.0", "1e-05"), rounded
// to a number of decimals on its exact value with ties to even.
#include <cstdint>
#include <string>

namespace gh::course {

// The shortest text that reads back as `value`, fixed from 1e-4 up to below
// 1e16 (always with a decimal point), in exponent form ("1.5e+16") beyond.
void AppendReal(std::string& out, double value);
std::string RealText(double value);

// `value` rounded to `decimals` places: the nearest such decimal to the
// double's exact value, ties to the even digit, read back as a double.
double Round(double value, int decimals);
// `value` rounded to a whole number, ties to even.
int64_t RoundWhole(double value);

// Angles as the course code has always turned them.
double Degrees(double radians);
double Radians(double degrees);

}  // namespace gh::course
