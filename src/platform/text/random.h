#pragma once
// The game's one source of randomness (spawn jitter, pitch variation...).
// Seed it to replay a run exactly.
#include <cstdint>
#include <functional>

namespace gh {

// Restarts the sequence; unseeded, the first use seeds from the system.
void SeedRandom(uint32_t seed);

// Uniform in [min, max], both ends included; the bounds may come in either order.
float RandomRange(float min, float max);

// Replaces RandomRange's draws, so a test can pin an exact value (a draw of
// exactly 50) or count the draws; the result is still clamped to the range.
// An empty function restores the generator.
using RandomRangeSource = std::function<float(float min, float max)>;
void SetRandomRangeSource(RandomRangeSource source);

// Uniform in [minInclusive, maxExclusive); an empty range gives minInclusive.
int RandomRangeInt(int minInclusive, int maxExclusive);

}  // namespace gh
