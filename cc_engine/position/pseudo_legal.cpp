/*
 * Tests one given move against the current board and side to move, without generating a move list.
 * The squares and their occupants are checked first, then the mover's type selects the geometry
 * test. Whether the own king ends up attacked is not asked, so 1 does not yet mean legal.
 */
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/piece_reach.h"

namespace cc {

namespace {

// A file apart is 16 and a rank apart is 1, so 15 and 17 combine one of each.
bool isDiagonalStep(int d) { return d == 15 || d == -15 || d == 17 || d == -17; }
bool isOrthogonalStep(int d) { return d == 16 || d == -16 || d == 1 || d == -1; }

}  // namespace

int isMovePseudoLegal(Move move) {
  const Square from = moveFrom(move), to = moveTo(move);
  if (!isPlayingSquare(from) || !isPlayingSquare(to) || from == to) return 0;
  const PieceIndex mover = board[from], target = board[to];
  if (mover == 0 || static_cast<std::uint32_t>(pieceSide[mover]) != sideToMove) return 0;
  if (target != 0 && static_cast<std::uint32_t>(pieceSide[target]) == sideToMove) return 0;

  const bool black = sideToMove != Red;
  const auto& palace = black ? blackPalace : redPalace;
  const int step = to - from;
  switch (pieceType[mover]) {
    case ptype::Pawn:
      return black ? pawnStepsTo<Black>(from, to) : pawnStepsTo<Red>(from, to);
    case ptype::Advisor:
      return palace[to] && isDiagonalStep(step);
    case ptype::Elephant:
      return elephantStepsTo(from, to);  // the river is not looked at here
    case ptype::Horse:
      return horseJumpsTo(from, to);
    case ptype::Chariot:
      return isLineClear(from, to);
    case ptype::Cannon:
      // A nonzero target is already known to be an enemy here, so this is a capture and needs its
      // screen.
      return target == 0 ? isLineClear(from, to) : hasOneScreenBetween(to, from);
    case ptype::King:
      return palace[to] && isOrthogonalStep(step);
  }
  return 0;
}

}  // namespace cc
