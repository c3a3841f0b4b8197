// The only operations that change the working position move by move, and the
// piece probes that lift and put back single pieces without bookkeeping.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// Plays `move` for the side to move and writes plyRecordBase[searchPly].
// `checker` (the piece checking the side to move before the move, 0 for none)
// is only stored. Result 1 when made; 0 when refused — a square off the
// board, a king taken, the kings left facing, or the mover's king attacked —
// and then nothing has changed. The caller guarantees that the piece on the
// from-square is the mover's and that the target holds none of its pieces.
int makeMove(Move move, PieceIndex checker);

// Takes back the move of plyRecordBase[searchPly - 1].
void unmakeMove();

// Passes the turn. There is no unmake: the search flips sideToMove back and
// takes 1 from searchPly itself.
void makeNullMove();

// Probes: board, boardPiece, posPiece and the occupancy words only; counters,
// key and scores stay. A lifted king keeps its posPiece entry, so detectors
// that find the kings through it keep looking at its square.
void putPiece(Square square, PieceIndex piece);
void removePiece(Square square);

// The piece that checks the king of `side` (0 red, anything else black),
// the facing enemy king included; 0 when not in check.
PieceIndex inCheck(std::uint32_t side);

}  // namespace cc
