/*
 * Dispatches on the type of a piece to the matching movement rule, for squares the piece need not
 * stand on.
 */
#include "cc_engine/position/can_type_reach.h"

#include "cc_engine/position/movement_rules.h"

namespace cc {

int canTypeReach(PieceIndex piece, Square from, Square to) {
  if (piece < 0 || piece >= kPieceSlots || !isPlayingSquare(from) || !isPlayingSquare(to)) return 0;
  // The side comes from the board, not from piece, so from must hold a piece of the intended side;
  // only pawn and advisor steps depend on it.
  const bool black = pieceSide[board[from]] == Black;
  switch (pieceType[piece]) {
    case ptype::Pawn:
      return black ? pawnStepsTo<Black>(from, to) : pawnStepsTo<Red>(from, to);
    case ptype::Advisor:
      return black ? advisorStepsTo<Black>(from, to) : advisorStepsTo<Red>(from, to);
    case ptype::Elephant:
      return elephantStepsTo(from, to);
    case ptype::Horse:
      return horseJumpsTo(from, to);
    case ptype::Cannon:
      return hasOneScreenBetween(from, to);
    case ptype::Chariot:
      return isLineClear(from, to);
    default:
      return 0;
  }
}

}  // namespace cc
