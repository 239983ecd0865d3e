#pragma once
// Numbers as the HUD and menus show them: "." between whole and fraction and
// "," between thousands, whatever the player's language.
#include <string>
#include <string_view>

namespace gh {

// Patterns: "0" (whole number), "#,##0" (whole number, thousands grouped), and
// either followed by "." and up to nine "0"s for that many decimals ("0.0").
// Rounding is to the nearest, halves away from zero. Halves are judged on the
// shortest decimal that reads back as the same number, so 42.65 shows as "42.7"
// even though the double nearest 42.65 lies just below it. Most of the game's
// numbers are floats widened to double; a fractional value that is exactly a
// float is judged on the float's shortest decimal, so 0.35f shows as "0.4".
// Negative results that round to zero show without a sign. NaN and infinities
// show as "NaN", "Infinity" and "-Infinity". An unknown pattern shows the
// shortest form of the value and logs a warning (once per pattern).
std::string FormatNumber(double value, std::string_view pattern);

}  // namespace gh
