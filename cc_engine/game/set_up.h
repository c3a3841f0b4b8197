// The set-up commands: a position composed on the board becomes the start of
// a new game. The board itself is edited square by square beforehand.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// The game record starts at the position on the board: its plies are
// dropped, the search's records start at its first, and the ponder move is
// forgotten.
void detachPositionFromGame();

// The position on the board, with `side` to move, starts a new game: the
// counts, the key and the piece-square score are computed afresh, nothing of
// the game it replaces stays (comments, opening), and the clock restarts.
void startGameFromBoard(Side side);

}  // namespace cc
