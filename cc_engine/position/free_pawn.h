// A pawn that a finder may name: one of the side's own that no pin holds.
// Shared by the mover and capturer finders.
#pragma once

#include "cc_engine/position/board.h"
#include "cc_engine/position/pinner.h"

namespace cc {

// The pawn of S standing on `from`, free to move, else 0.
template <Side S>
PieceIndex freePawnOn(Square from) {
  constexpr PieceKind pawn = kindBase(S) + kind::RedPawn;
  if (boardPiece[from] != pawn) return 0;
  const PieceIndex p = board[from];
  return findPinner(p) == 0 ? p : 0;
}

}  // namespace cc
