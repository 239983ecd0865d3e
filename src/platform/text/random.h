#pragma once
// The game's one source of randomness (spawn jitter, pitch variation...).
// Seed it to replay a run exactly.
#include <cstdint>

namespace gh {

// Restarts the sequence; unseeded, the first use seeds from the system.
void SeedRandom(uint32_t seed);

// Uniform in [min, max], both ends included; the bounds may come in either order.
float RandomRange(float min, float max);

// Uniform in [minInclusive, maxExclusive); an empty range gives minInclusive.
int RandomRangeInt(int minInclusive, int maxExclusive);

}  // namespace gh
