/*
 * Answers whether a move leaves a king out of attack by playing it on the shared position arrays,
 * testing, and undoing it. The three entry points differ in how they choose the king to test and
 * in which pieces they accept. None checks that the piece can move that way, so callers must
 * supply a reachable target.
 */
#include "cc_engine/position/board.h"
#include "cc_engine/position/check_detectors.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/occupancy_bits.h"

namespace cc {

namespace {

// Makes the move on the position arrays and the occupancy words only, asks
// the two king questions and puts everything back.
int kingSafeAfter(Square from, Square to, std::uint32_t kingSide) {
  if (!isPlayingSquare(from) || !isPlayingSquare(to)) return 0;
  const PieceIndex mover = board[from], victim = board[to];
  if (mover == 0 || victim == piece::RedKing || victim == piece::BlackKing) return 0;
  const std::int8_t moverKind = boardPiece[from], victimKind = boardPiece[to];

  board[to] = static_cast<std::int8_t>(mover);
  board[from] = 0;
  boardPiece[to] = moverKind;
  boardPiece[from] = 0;
  posPiece[mover] = to;
  clearOccupancyBits(from);
  // On a capture the target's bits stay set because the square only changes occupant; the undo
  // below relies on the same split.
  if (victim != 0)
    posPiece[victim] = 0;
  else
    setOccupancyBits(to);

  const bool safe = !kingsFaceEachOther() &&
                    (kingSide == Red ? redKingAttackedBy() : blackKingAttackedBy()) == 0;

  board[from] = static_cast<std::int8_t>(mover);
  board[to] = static_cast<std::int8_t>(victim);
  boardPiece[from] = moverKind;
  boardPiece[to] = victimKind;
  posPiece[mover] = from;
  setOccupancyBits(from);
  if (victim != 0)
    posPiece[victim] = to;
  else
    clearOccupancyBits(to);
  return safe ? 1 : 0;
}

}  // namespace

int isMoveSafe(Square from, Square to) {
  if (!isPlayingSquare(from)) return 0;
  // An empty square reads 0 and so picks Red, but kingSafeAfter then returns 0 whichever side is
  // given.
  return kingSafeAfter(from, to, board[from] <= 16 ? Red : Black);
}

int isMoveSafeForSide(Square from, Square to, std::uint32_t side) {
  return kingSafeAfter(from, to, side == Red ? Red : Black);
}

int isLegalMoveOfSideToMove(Square from, Square to) {
  if (!isPlayingSquare(from) || !isPlayingSquare(to)) return 0;
  const PieceIndex mover = board[from], target = board[to];
  if (mover == 0 || static_cast<std::uint32_t>(pieceSide[mover]) != sideToMove) return 0;
  if (target != 0 && static_cast<std::uint32_t>(pieceSide[target]) == sideToMove) return 0;
  return kingSafeAfter(from, to, sideToMove);
}

}  // namespace cc
