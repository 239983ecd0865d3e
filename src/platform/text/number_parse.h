#pragma once
// Numbers typed by people (command-line options): plain decimals only.
#include <optional>
#include <string_view>

namespace gh {

// "12", "-0.5", ".5", "3.", "1e3", "2.5E-2": an optional minus, digits with an
// optional point, an optional exponent. Spaces, plus signs, hexadecimal, words
// ("inf", "nan") and values beyond a double's range read as nothing.
std::optional<double> ParseDecimal(std::string_view text);

}  // namespace gh
