/*
 * Keeps 624 words of state and hands them out one at a time, scrambled, refilling the whole block
 * once it is used up. Both constructors go through SeedKey, which leaves index_ at the end so that
 * the first Next refills. The draws share one sequence, so an added or dropped draw shifts those
 * after it.
 */
#include "course/python_random.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace gh::course {

PythonRandom::PythonRandom(uint64_t seed) {
  std::vector<uint32_t> key;
  for (uint64_t rest = seed; rest; rest >>= 32) key.push_back(static_cast<uint32_t>(rest));
  if (key.empty()) key.push_back(0);
  SeedKey(key);
}

PythonRandom::PythonRandom(std::span<const uint32_t> key) {
  if (key.empty()) {
    const uint32_t zero = 0;
    SeedKey(std::span<const uint32_t>(&zero, 1));
  } else {
    SeedKey(key);
  }
}

void PythonRandom::SeedWord(uint32_t s) {
  state_[0] = s;
  for (int i = 1; i < kWords; ++i)
    state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<uint32_t>(i);
  index_ = kWords;
}

void PythonRandom::SeedKey(std::span<const uint32_t> key) {
  SeedWord(19650218u);
  int i = 1;
  size_t j = 0;
  // Runs at least 624 times, and longer for a longer key, so no key word is left out.
  for (size_t k = std::max<size_t>(kWords, key.size()); k; --k) {
    state_[i] = (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1664525u)) + key[j] +
                static_cast<uint32_t>(j);
    ++i;
    ++j;
    if (i >= kWords) {
      state_[0] = state_[kWords - 1];
      i = 1;
    }
    if (j >= key.size()) j = 0;
  }
  for (int k = kWords - 1; k; --k) {
    state_[i] =
        (state_[i] ^ ((state_[i - 1] ^ (state_[i - 1] >> 30)) * 1566083941u)) - static_cast<uint32_t>(i);
    ++i;
    if (i >= kWords) {
      state_[0] = state_[kWords - 1];
      i = 1;
    }
  }
  state_[0] = 0x80000000u;  // never all zero
  index_ = kWords;
}

void PythonRandom::Refill() {
  constexpr int kShift = 397;
  constexpr uint32_t kMatrix = 0x9908b0dfu, kUpper = 0x80000000u, kLower = 0x7fffffffu;
  for (int k = 0; k < kWords; ++k) {
    const uint32_t y = (state_[k] & kUpper) | (state_[(k + 1) % kWords] & kLower);
    // Works in place: from k = 227 on, the word 397 ahead wraps round to one already refilled in
    // this pass, so k must go upwards.
    state_[k] = state_[(k + kShift) % kWords] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
  }
  index_ = 0;
}

uint32_t PythonRandom::Next() {
  if (index_ >= kWords) Refill();
  uint32_t y = state_[index_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9d2c5680u;
  y ^= (y << 15) & 0xefc60000u;
  y ^= y >> 18;
  return y;
}

double PythonRandom::Random() {
  // 27 bits and 26 bits make one 53-bit whole number, a * 2^26 + b; divided by 2^53 it stays below
  // 1.
  const uint32_t a = Next() >> 5, b = Next() >> 6;
  return (a * 67108864.0 + b) * (1.0 / 9007199254740992.0);
}

double PythonRandom::Uniform(double a, double b) { return a + (b - a) * Random(); }

uint32_t PythonRandom::RandomBits(int bits) { return Next() >> (32 - bits); }

int PythonRandom::Below(int n) {
  if (n <= 0) throw std::invalid_argument("a choice among no options");
  int bits = 0;
  for (unsigned v = static_cast<unsigned>(n); v; v >>= 1) ++bits;
  // Values of n or more are redrawn, since a remainder would favour the small ones: n = 6 takes 3
  // bits and throws away 6 and 7. The number of words used therefore varies.
  uint32_t r = RandomBits(bits);
  while (r >= static_cast<uint32_t>(n)) r = RandomBits(bits);
  return static_cast<int>(r);
}

}  // namespace gh::course
