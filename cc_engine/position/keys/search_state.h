// Flags of the running search that the move pickers of the position module
// read; kept in this leaf target so that the position code needs no link to
// the search.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// Depth in plies (1 to 127) of the current iteration of the iterative
// deepening; the think driver sets it before each iteration.
extern std::int32_t iterationDepth;

// Set while the search follows the principal variation: a picker at its first
// stage then hands out the ply's pvMove before anything else.
extern std::uint32_t followPv;

// Current age of the transposition entries: the evaluation set-up makes it
// gamePly + 1 (kept to 16 bits) and a new game 0.
extern std::uint16_t hashAge;

// The move the engine ponders on, 0 = none; every game-level change clears it.
extern Move ponderMove;

}  // namespace cc
