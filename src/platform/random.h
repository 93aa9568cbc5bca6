#pragma once
// The class library's pseudo-random generator (Random, RandSeed): a linear
// congruential generator that the program never seeds, so every start of the
// program gives the same sequence for the same actions.
#include <cstdint>

namespace PlatformRandom {
// Random(range): an integer from 0 to range - 1 (0 for a range below 1).
int Random(int range);
// Back to the seed every start begins with (0).
void Reset();
}  // namespace PlatformRandom
