// Exchange values of a move, of a square and of one capture.
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/board.h"

namespace cc {
namespace {

// Takes with the least valuable attacker whose capture is legal; 0 when none.
int captureWithLeastValuable(Side side, Square square) {
  int stage = 0;
  while (const Square from = seeNextAttacker(side, square, stage))
    if (seeMakeCapture(from, square, side)) return 1;
  return 0;
}

PieceIndex lastCaptured() { return plyRecordBase[searchPly - 1].captured; }

// Value of the capture just made on `square` by `side`, the opponent's best
// recaptures taken off, and the capture taken back.
std::int32_t valueOfCaptureMade(Side side, Square square) {
  const std::int32_t value = seePieceValue[lastCaptured()] - seeSwap(opponent(side), square);
  seeUnmakeCapture();
  return value;
}

}  // namespace

std::int32_t seeSwap(Side side, Square square) {
  if (!captureWithLeastValuable(side, square)) return 0;
  const std::int32_t gain = valueOfCaptureMade(side, square);
  // The side may decline to capture.
  return gain >= 0 ? gain : 0;
}

std::int32_t seeMove(Move move) {
  ExchangeRecordsScope scope;
  const Side side = sideToMove == Red ? Red : Black;
  const Square to = moveTo(move);
  if (!seeMakeCapture(moveFrom(move), to, side)) return kSeeIllegal;
  return valueOfCaptureMade(side, to);
}

std::int32_t seeSquare(Square square, Side side) {
  ExchangeRecordsScope scope;
  if (!captureWithLeastValuable(side, square)) return kSeeIllegal;
  return valueOfCaptureMade(side, square);
}

std::int32_t seeSquare2(Square square, Side side, Square from) {
  ExchangeRecordsScope scope;
  if (!seeMakeCapture(from, square, side)) return kSeeIllegal;
  return valueOfCaptureMade(side, square);
}

}  // namespace cc
