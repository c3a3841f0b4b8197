#include "cc_engine/evaluation/tables/route_tables.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/line_tests.h"

namespace cc {

namespace {

bool isDiagonalStep(int d) { return d == 15 || d == -15 || d == 17 || d == -17; }
bool isOrthogonalStep(int d) { return d == 16 || d == -16 || d == 1 || d == -1; }
bool onRedHalfSquare(Square sq) { return (sq & 15) >= 7; }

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
    case ptype::Pawn: {
      // Forward only until the pawn has crossed; sideways too after that.
      const bool crossed = black ? onRedHalfSquare(from) : !onRedHalfSquare(from);
      if (step == (black ? 1 : -1)) return 1;
      return crossed && (step == 16 || step == -16);
    }
    case ptype::Advisor:
      return palace[to] && isDiagonalStep(step);
    case ptype::Elephant: {
      // The river is not looked at here.
      const int eye = elephantEye[pairIndex(from, to)];
      return eye != 0 && board[eye] == 0;
    }
    case ptype::Horse: {
      const int leg = horseLeg[pairIndex(from, to)];
      return leg != 0 && board[leg] == 0;
    }
    case ptype::Chariot:
      return isLineClear(from, to);
    case ptype::Cannon:
      return target == 0 ? isLineClear(from, to) : hasOneScreenBetween(to, from);
    case ptype::King:
      return palace[to] && isOrthogonalStep(step);
  }
  return 0;
}

}  // namespace cc
