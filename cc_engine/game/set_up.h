// The set-up commands: a position composed on the board becomes the start of
// a new game. The board itself is edited square by square beforehand.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// Piece `p` leaves the board; its square is emptied if it still holds it.
void takePieceOff(PieceIndex p);
// Piece `p` stands on `s`, and the square it stood on is emptied.
void setPieceOn(PieceIndex p, Square s);

// The board check of a position read from text, as if `side` were to move;
// the side to move is left as it is.
bool boardSoundFor(Side side);

// The game record starts at the position on the board: its plies are
// dropped, the search's records start at its first, and the ponder move is
// forgotten.
void detachPositionFromGame();

// The position on the board, with `side` to move, starts a new game: the
// counts, the key and the piece-square score are computed afresh, nothing of
// the game it replaces stays (comments, opening), and the clock restarts.
void startGameFromBoard(Side side);

}  // namespace cc
