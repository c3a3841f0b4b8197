#include "cc_engine/engine_host.h"
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"

namespace cc {

namespace {

// The step along the common column (±1) or row (±16) from one square toward
// another, 0 when they share neither.
int lineStep(Square from, Square to) {
  if ((from >> 4) == (to >> 4)) return to > from ? 1 : -1;
  if ((from & 15) == (to & 15)) return to > from ? 16 : -16;
  return 0;
}

// Pieces strictly between two aligned squares of the given board.
int piecesBetween(const std::int8_t* b, Square from, Square to, int step) {
  int count = 0;
  for (Square s = from + step; s != to; s += step) count += b[s] != 0;
  return count;
}

bool ownPiece(PieceIndex p, bool black) { return black ? p > 16 && p <= 32 : p >= 1 && p <= 16; }

}  // namespace

int validateUserMove(Move move, std::uint32_t side, const std::int8_t* b) {
  if (move == kNoMoveChosen || !isPlayingMove(move)) return 0;
  const Square from = moveFrom(move), to = moveTo(move);
  const PieceIndex p = b[from], target = b[to];
  if (p == 0 || from == to || gamePly > kMaxUserGamePly) return 0;
  if (p < 1 || p > 32) return 0;  // a damaged board names no piece here

  if (side == Red) {
    if (p > 16) {
      appendLogLine("Red side cannot move black pieces !\r\n");
      return 0;
    }
  } else if (side == Black) {
    if (p <= 16) {
      appendLogLine("Black side cannot move Red pieces !\r\n");
      return 0;
    }
  } else {
    return 1;  // no side to judge for: the caller takes the move as it is
  }
  const bool black = side == Black;
  if (ownPiece(target, black)) return 0;

  const auto& palace = black ? blackPalace : redPalace;
  const int step = to - from;
  switch (pieceType[p]) {
    case ptype::King:
      return palace[to] && (step == 16 || step == -16 || step == 1 || step == -1);
    case ptype::Advisor:
      return palace[to] && (step == 15 || step == -15 || step == 17 || step == -17);
    case ptype::Elephant: {
      const auto& squares = black ? blackElephantSquares : redElephantSquares;
      if (!squares[to]) return 0;
      // The eye is the square halfway along the diagonal.
      if (step != 34 && step != -30 && step != -34 && step != 30) return 0;
      return b[from + step / 2] == 0;
    }
    case ptype::Horse: {
      const int leg = horseLeg[pairIndex(from, to)];
      return leg != 0 && b[leg] == 0;
    }
    case ptype::Chariot: {
      const int dir = lineStep(from, to);
      return dir != 0 && piecesBetween(b, from, to, dir) == 0;
    }
    case ptype::Cannon: {
      const int dir = lineStep(from, to);
      if (dir == 0) return 0;
      const int screens = piecesBetween(b, from, to, dir);
      return screens == 0 ? target == 0 : screens == 1 && target != 0;
    }
    case ptype::Pawn: {
      const bool crossed = black ? acrossRiver<Black>(from) : acrossRiver<Red>(from);
      if (step == (black ? 1 : -1)) return 1;
      return crossed && (step == 16 || step == -16);
    }
  }
  return 0;
}

}  // namespace cc
