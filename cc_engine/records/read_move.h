// The step every game-file reader takes for each move it finds.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// Plays `move` as the next ply of the game being read, which stands at its
// last move: the squares are checked before anything looks at the board,
// then the movement rule and makeMove. A played move gets its four texts,
// score and depth 0 and the opening recognition; true when played. A refused
// move leaves the game and the record as they were.
bool playReadMove(Move move);

}  // namespace cc
