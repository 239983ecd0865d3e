/*
 * Parses JSON text with the nesting limit kMaxJsonDepth.
 */
#include "platform/core/json_text.h"

namespace gh {

std::optional<JsonDocument> ParseJsonText(std::string text, std::string& error) {
  return JsonDocument::Parse(std::move(text), kMaxJsonDepth, error);
}

}  // namespace gh
