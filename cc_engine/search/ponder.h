// Pondering: the move the engine expects the user to play, and what becomes of
// a ponder search when the user plays it.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// The reply the last line expects to the engine's move, or 0: none when the
// line has no reply, or when either book answers it (the engine will then
// play from the book at once, so there is nothing to ponder). A reply that
// makeMove refuses is given back as it is, for the caller to drop. The
// position is left as it was on every path.
Move choosePonderMove();

// The user played the predicted move while the engine pondered on it: the
// snapshot shows the move, the clock runs for the engine, and the running
// ponder search goes on as the search of the engine's own move, under the
// time per move. Nothing happens unless a ponder search runs.
void ponderHit();

}  // namespace cc
