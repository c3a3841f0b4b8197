#include "cc_engine/position/can_type_reach.h"

#include "cc_engine/position/movement_rules.h"

namespace cc {

namespace {

// The side's advisor rule between any square and the palace centre: from the
// centre to the four corners, from anywhere else to the centre only.
template <Side S>
int advisorStep(Square from, Square to) {
  constexpr Square centre = palaceCentre<S>();
  if (from == centre) return to != centre && advisorSquares<S>()[to];
  return to == centre;
}

template <Side S>
int pawnStep(Square from, Square to) {
  if constexpr (S == Black) {  // black walks toward red's back rank
    if (to == from + 1) return 1;
    return onRedHalf(to) && (to == from + 16 || to == from - 16);
  } else {
    if (to == from - 1) return 1;
    return onBlackHalf(to) && (to == from + 16 || to == from - 16);
  }
}

}  // namespace

int canTypeReach(PieceIndex piece, Square from, Square to) {
  if (piece < 0 || piece >= kPieceSlots || !isPlayingSquare(from) || !isPlayingSquare(to)) return 0;
  const bool black = pieceSide[board[from]] == Black;
  switch (pieceType[piece]) {
    case ptype::Pawn:
      return black ? pawnStep<Black>(from, to) : pawnStep<Red>(from, to);
    case ptype::Advisor:
      return black ? advisorStep<Black>(from, to) : advisorStep<Red>(from, to);
    case ptype::Elephant: {
      const int eye = elephantEye[pairIndex(from, to)];
      return eye != 0 && board[eye] == 0;
    }
    case ptype::Horse: {
      const int leg = horseLeg[pairIndex(from, to)];
      return leg != 0 && board[leg] == 0;
    }
    case ptype::Cannon:
      return hasOneScreenBetween(from, to);
    case ptype::Chariot:
      return isLineClear(from, to);
    default:
      return 0;
  }
}

}  // namespace cc
