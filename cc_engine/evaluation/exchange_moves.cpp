// The light moves of the exchange evaluation and their undo records.
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/check_detectors.h"
#include "cc_engine/position/occupancy_bits.h"

namespace cc {

PlyRecord seeRecords[kPlyRecordCapacity];

namespace {

// Puts back what a move from -> to changed; `victim` is what stood on to.
void takeBack(Square from, Square to, PieceIndex victim) {
  const PieceIndex mover = board[to];
  board[from] = static_cast<std::int8_t>(mover);
  boardPiece[from] = boardPiece[to];
  posPiece[mover] = from;
  setOccupancyBits(from);
  if (victim != 0) {
    board[to] = static_cast<std::int8_t>(victim);
    boardPiece[to] = static_cast<std::int8_t>(pieceKind[victim]);
    posPiece[victim] = to;
  } else {
    board[to] = 0;
    boardPiece[to] = 0;
    clearOccupancyBits(to);
  }
}

}  // namespace

int seeMakeCapture(Square from, Square to, Side side) {
  if (!isPlayingSquare(from) || !isPlayingSquare(to) || from == to) return 0;
  const PieceIndex mover = board[from];
  const PieceIndex victim = board[to];
  if (mover == 0) return 0;
  // A king is never taken (its square must stay known to every detector), and
  // a side never takes its own piece.
  if (victim != 0 && (pieceType[victim] == ptype::King || pieceSide[victim] == pieceSide[mover]))
    return 0;

  board[to] = static_cast<std::int8_t>(mover);
  boardPiece[to] = boardPiece[from];
  board[from] = 0;
  boardPiece[from] = 0;
  posPiece[mover] = to;
  if (victim != 0) posPiece[victim] = 0;
  clearOccupancyBits(from);
  setOccupancyBits(to);

  const bool exposed = side == Red ? redKingAttackedBy() != 0 : blackKingAttackedBy() != 0;
  if (kingsFaceEachOther() || exposed) {
    takeBack(from, to, victim);
    return 0;
  }
  PlyRecord& r = plyRecordBase[searchPly];
  r.move = makeMoveValue(from, to);
  r.captured = static_cast<std::uint8_t>(victim);
  ++searchPly;
  return 1;
}

void seeUnmakeCapture() {
  --searchPly;
  const PlyRecord& r = plyRecordBase[searchPly];
  takeBack(moveFrom(r.move), moveTo(r.move), r.captured);
}

}  // namespace cc
