#pragma once
// Parsing JSON written outside the game (scenes, input scripts). Beyond the
// parser's own checks it refuses what the parser would accept quietly or pay
// for later: a NUL byte (the parser stops there and ignores what follows),
// nesting deeper than anything the game writes (walking it would exhaust the
// stack), and numbers too large for a double.
#include <optional>
#include <string>

#include "platform/core/field_context.h"

namespace gh {

constexpr int kMaxJsonDepth = 64;

// The document, or nothing with `error` saying what is wrong and where
// ("not valid JSON: ...", "a NUL byte at offset 12").
std::optional<json> ParseJsonText(const std::string& text, std::string& error);

}  // namespace gh
