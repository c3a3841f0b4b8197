#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/tables/piece_square_table.h"
#include "cc_engine/position/board.h"

namespace cc {

std::int32_t computePieceSquareScore() {
  std::int32_t score = 0;
  for (PieceIndex p = 1; p < kPieceSlots; ++p) {
    const Square s = posPiece[p];
    // A broken set-up must not send the look-up outside the table.
    if (!isPlayingSquare(s)) continue;
    score += p <= 16 ? pieceSquareTable[p][s] : -pieceSquareTable[p][s];
  }
  return score;
}

}  // namespace cc
