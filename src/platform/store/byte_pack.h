#pragma once
// Little-endian numbers packed into and read out of a byte string, and the
// CRC-32 the game's binary files end with.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace gh {

uint32_t Crc32(std::string_view bytes);

// Appends the low `bytes` bytes of `v`, lowest first.
void PutLittle(std::string& out, uint32_t v, int bytes);
void PutFloat(std::string& out, float f);

// Reads from the front of a byte string. The caller checks `left()` first:
// reading past the end is refused by `Has`, never done.
struct ByteReader {
  std::string_view bytes;
  size_t at = 0;

  size_t left() const { return bytes.size() - at; }
  bool Has(size_t n) const { return n <= left(); }
  uint32_t Little(int n);
  float Float();
};

}  // namespace gh
