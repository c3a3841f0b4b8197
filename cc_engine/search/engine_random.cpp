#include "cc_engine/search/engine_random.h"

namespace cc {

namespace {
std::uint32_t state = 1;
}  // namespace

void seedEngineRandom(std::uint32_t seed) { state = seed; }

int engineRandom15() {
  // The classic linear congruential generator, high bits kept: its low bits
  // cycle too quickly for the "1 in k" tests.
  state = state * 1103515245u + 12345u;
  return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace cc
