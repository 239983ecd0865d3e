#pragma once
// JSON written by a test, as the scene reader holds it; a typo in the test's
// own text fails loudly instead of reading as null.
#include <stdexcept>
#include <string>

#include "platform/core/json_text.h"

namespace gh::test {

inline JsonDocument ParsedJson(std::string text) {
  std::string error;
  std::optional<JsonDocument> doc = ParseJsonText(std::move(text), error);
  if (!doc) throw std::invalid_argument("test JSON: " + error);
  return std::move(*doc);
}

}  // namespace gh::test
