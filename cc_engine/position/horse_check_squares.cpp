/*
 * Looks up the two precomputed routes from a horse to a target and reports the middle square of
 * each one that is open.
 */
#include "cc_engine/position/horse_check_squares.h"

#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/line_tests.h"

namespace cc {

void horseCheckSquares(PieceIndex horse, std::int32_t out[2], Square target) {
  out[0] = out[1] = 0;
  const Square from = squareOfPiece(horse);
  if (from == 0 || !isPlayingSquare(target)) return;
  const int at = pairIndex(from, target);
  struct Route {
    const Move* move;
    const std::uint8_t* leg1;
    const std::uint8_t* leg2;
  };
  const Route routes[2] = {{horseRoute1, horseRoute1Leg1, horseRoute1Leg2},
                           {horseRoute2, horseRoute2Leg1, horseRoute2Leg2}};
  for (int r = 0; r < 2; ++r) {
    // An entry of 0 means the pair has no such route; otherwise its low byte is the middle square.
    // Both legs must be empty on the present board.
    const Move m = routes[r].move[at];
    if (m != 0 && board[routes[r].leg1[at]] == 0 && board[routes[r].leg2[at]] == 0)
      out[r] = static_cast<std::int32_t>(m & 0xFF);
  }
}

}  // namespace cc
