// Random games for property tests, deterministic for a given seed.
#pragma once

#include <cstdint>
#include <vector>

#include "cc_engine/position/types.h"

namespace cc::test {

// The moves of the side to move that makeMove accepts, in the order of the
// reference rules' move list (each is made and taken back).
std::vector<Move> movesMakeMoveAccepts();

// Plays up to `plies` random moves that makeMove accepts, with the checker
// from inCheck; the records grow at searchPly. Stops early when the side to
// move has no move. Returns the number of moves played.
int randomPlayout(std::uint32_t seed, int plies);

}  // namespace cc::test
