/*
 * Packs numbers lowest byte first, whatever the machine's own order, and computes a CRC-32 bit by
 * bit without a table.
 */
#include "platform/store/byte_pack.h"

#include <cstring>

namespace gh {

uint32_t Crc32(std::string_view bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    // The subtraction gives all ones when the low bit is set and 0 otherwise, applying the
    // polynomial without a branch.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutLittle(std::string& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void PutFloat(std::string& out, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  PutLittle(out, bits, 4);
}

uint32_t ByteReader::Little(int n) {
  uint32_t v = 0;
  // Going through uint8_t keeps bytes from 0x80 up from being sign-extended.
  for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
  at += n;
  return v;
}

float ByteReader::Float() {
  uint32_t bits = Little(4);
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

}  // namespace gh
