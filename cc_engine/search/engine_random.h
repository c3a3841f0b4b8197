// The engine's own source of chance (weak levels, the choice among book
// moves): 15 bits a draw, as the C library's rand() gives, but seedable and
// the same on every platform, so that a game can be replayed from its seed.
#pragma once

#include <cstdint>

namespace cc {

// Restarts the sequence; the program seeds it once at start-up.
void seedEngineRandom(std::uint32_t seed);

// The next number, 0..32767.
int engineRandom15();

}  // namespace cc
