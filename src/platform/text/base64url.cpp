/*
 * Turns bytes into unpadded base64 text and back. Both directions move bits through a small
 * integer, and the decoder refuses text whose length, characters or leftover bits the encoder
 * could not have produced.
 */
#include "platform/text/base64url.h"

#include <cstdint>

namespace gh {

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int ValueOf(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '-') return 62;
  if (c == '_') return 63;
  return -1;
}
}  // namespace

std::string EncodeBase64Url(std::string_view bytes) {
  std::string out;
  // Four characters per three bytes, rounded up: 1 byte gives 2, 2 give 3, 3 give 4.
  out.reserve((bytes.size() * 4 + 2) / 3);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    uint32_t group = 0;
    for (size_t k = 0; k < 3; ++k) group = (group << 8) | (k < n ? static_cast<uint8_t>(bytes[i + k]) : 0u);
    // n bytes need n + 1 characters. The single byte 77 gives indices 19 and 16, "TQ".
    for (size_t k = 0; k <= n; ++k) out.push_back(kAlphabet[(group >> (18 - 6 * k)) & 63]);
  }
  return out;
}

std::optional<std::string> DecodeBase64Url(std::string_view text, std::string& error) {
  if (text.size() % 4 == 1) {
    error = "its length (" + std::to_string(text.size()) + " characters) is not that of any bytes";
    return std::nullopt;
  }
  std::string out;
  out.reserve(text.size() * 3 / 4);
  uint32_t bits = 0;
  int held = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const int v = ValueOf(text[i]);
    if (v < 0) {
      error = "character " + std::to_string(i + 1) + " is not one a link's run is written in";
      return std::nullopt;
    }
    // At most 12 bits are still needed here, so the mask drops only bits already written out.
    bits = ((bits << 6) | static_cast<uint32_t>(v)) & 0xFFFFFFu;
    held += 6;
    if (held >= 8) {
      held -= 8;
      out.push_back(static_cast<char>((bits >> held) & 0xFF));
    }
  }
  // The bits left over pad the last byte: an encoder leaves them zero.
  if (held > 0 && (bits & ((1u << held) - 1)) != 0) {
    error = "its last character does not end the bytes cleanly";
    return std::nullopt;
  }
  return out;
}

}  // namespace gh
