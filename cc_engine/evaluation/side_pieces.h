// Pieces and counts of a side, for the evaluation terms written once for both
// sides.
#pragma once

#include <array>

#include "cc_engine/position/board.h"
#include "cc_engine/position/types.h"

namespace cc {

template <Side S>
Square kingSquareOf() {
  return posPiece[pieceOf<S>(piece::RedKing)];
}

// The pieces of S of the kind that the red kind names.
template <Side S>
int countOf(PieceKind redKind) {
  return pieceCountOfKind[redKind + kindBase(S) - 1];
}

// Whether p names a piece of side `side` (0 and other indices name none).
constexpr bool belongsTo(PieceIndex p, Side side) {
  return p > 0 && p < kPieceSlots && pieceSide[p] == static_cast<std::int32_t>(side);
}

template <Side S>
bool isPieceOf(PieceIndex p, int type) {
  return belongsTo(p, S) && pieceType[p] == type;
}

// Whether an advisor of S stands on square sq.
template <Side S>
bool isAdvisorOf(Square sq) {
  return boardPiece[sq] == kind::RedAdvisor + kindBase(S);
}

// A piece of S of the kind that the red kind names stands on sq (0 and the
// other non-playing squares hold none).
template <Side S>
bool holdsKindOf(Square sq, PieceKind redKind) {
  return boardPiece[sq] == redKind + kindBase(S);
}

// The pair of S that starts at the red index (horses 6, chariots 8, cannons
// 10), lower index first: the order in which terms read them.
template <Side S>
constexpr std::array<PieceIndex, 2> pairOf(PieceIndex redFirst) {
  return {pieceOf<S>(redFirst), pieceOf<S>(redFirst) + 1};
}

}  // namespace cc
