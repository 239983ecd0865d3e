#include "platform/core/json_text.h"

namespace gh {

namespace {

// Scans the raw text for NUL bytes and the depth of arrays and objects, so a
// hostile document is refused before anything walks it.
bool CheckRawText(const std::string& text, std::string& error) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\0') {
      error = "a NUL byte at offset " + std::to_string(i);
      return false;
    }
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxJsonDepth) {
        error = "arrays and objects nested deeper than " + std::to_string(kMaxJsonDepth) +
                " levels (at offset " + std::to_string(i) + ")";
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

}  // namespace

std::optional<json> ParseJsonText(const std::string& text, std::string& error) {
  if (!CheckRawText(text, error)) return std::nullopt;
  try {
    return json::parse(text);
  } catch (const json::out_of_range& e) {
    error = std::string("number out of range: ") + e.what();
  } catch (const json::exception& e) {
    error = std::string("not valid JSON: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace gh
