#pragma once
// The course generator's random numbers: the Mersenne Twister seeded and drawn
// from exactly as the course recipes were first tuned with, so a seed makes
// the same hills, hazards and props it always made. Every draw below takes
// the same words from the generator in the same order as that first
// generator did; a caller must keep the order of its draws too.
#include <cstdint>
#include <initializer_list>
#include <span>

namespace gh::course {

class PythonRandom {
 public:
  // Seeded with a whole number: its 32-bit words, low first (zero is one word).
  explicit PythonRandom(uint64_t seed);
  // Seeded with several words at once: a seed and a chunk's index, say.
  explicit PythonRandom(std::span<const uint32_t> key);

  double Random();                     // [0, 1), 53 random bits
  double Uniform(double a, double b);  // a + (b - a) * Random()
  uint32_t RandomBits(int bits);       // 1..32 random bits
  int Below(int n);                    // 0..n-1, unbiased (n > 0)

  // One of `options`, picked as the choice of a list.
  template <class T>
  T Choice(std::initializer_list<T> options) {
    return options.begin()[Below(static_cast<int>(options.size()))];
  }

 private:
  void SeedWord(uint32_t s);
  void SeedKey(std::span<const uint32_t> key);
  uint32_t Next();
  void Refill();

  static constexpr int kWords = 624;
  uint32_t state_[kWords];
  int index_ = kWords;
};

}  // namespace gh::course
