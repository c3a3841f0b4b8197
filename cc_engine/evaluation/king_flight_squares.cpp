/*
 * Tells whether a king has at least two squares to step to, trying its four neighbours in turn. A
 * square counts when it lies in the palace, holds neither an own piece nor the enemy king, does
 * not face that king on an open file and is not attacked.
 */
#include "cc_engine/evaluation/king_flight_squares.h"

#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/movement_rules.h"

namespace cc {

template <Side S>
int kingHasFlightSquares() {
  constexpr Side O = opponent(S);
  const auto& palace = palaceOf<S>();
  const Square king = posPiece[piece::RedKing + pieceBase(S)];
  const Square enemyKing = posPiece[piece::RedKing + pieceBase(O)];
  int free = 0;
  // One rank up, one rank down, one file toward i, one toward a.
  for (int step : {-1, 1, -16, 16}) {
    const Square sq = king + step;
    if (!palace[sq]) continue;
    const PieceIndex p = board[sq];
    if (belongsTo(p, S) || p == pieceOf<O>(piece::RedKing)) continue;
    if (isFileClear(sq, enemyKing)) continue;
    if (attackedBy<O>(sq) != 0) continue;
    // A single free square still gives 0, the same as none.
    if (++free == 2) return 1;
  }
  return 0;
}

template int kingHasFlightSquares<Red>();
template int kingHasFlightSquares<Black>();

}  // namespace cc
