#pragma once
// Parsing JSON written outside the game (scenes, input scripts). Beyond the
// grammar it refuses what would be paid for later: a NUL byte, nesting deeper
// than anything the game writes (walking it would exhaust the stack), and
// numbers too large for a double.
#include <optional>
#include <string>

#include "platform/core/json_value.h"

namespace gh {

constexpr int kMaxJsonDepth = 64;

// The document, or nothing with `error` saying what is wrong and where
// ("not valid JSON: ...", "a NUL byte at offset 12").
std::optional<JsonDocument> ParseJsonText(std::string text, std::string& error);

}  // namespace gh
