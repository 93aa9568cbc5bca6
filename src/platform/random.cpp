/*
 * Steps one process-wide 32-bit state and scales it to the range by the product's high half.
 */
#include "platform/random.h"

namespace {
std::uint32_t randSeed = 0;
}

namespace PlatformRandom {

int Random(int range) {
  randSeed = randSeed * 0x08088405u + 1u;
  // The state has stepped even for such a range.
  if (range < 1) return 0;
  return int((std::uint64_t(randSeed) * std::uint32_t(range)) >> 32);
}

void Reset() { randSeed = 0; }

}  // namespace PlatformRandom
