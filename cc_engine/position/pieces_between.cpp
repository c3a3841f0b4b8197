#include "cc_engine/position/pieces_between.h"

#include <algorithm>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"

namespace cc {

namespace {

// Step between neighbouring squares of the line a and b share (1 along a file,
// 16 along a rank), 0 when they share none. Equal squares share both lines and
// have nothing between them, so either step serves.
int lineStep(Square a, Square b) {
  if (!isPlayingSquare(a) || !isPlayingSquare(b)) return 0;
  if ((a >> 4) == (b >> 4)) return 1;
  if ((a & 15) == (b & 15)) return 16;
  return 0;
}

}  // namespace

PieceIndex firstPieceBetween(Square a, Square b) {
  PieceIndex first = 0, second = 0;
  twoPiecesBetween(a, b, first, second);
  return first;
}

void twoPiecesBetween(Square a, Square b, PieceIndex& first, PieceIndex& second) {
  first = second = 0;
  const int step = lineStep(a, b);
  if (step == 0) return;
  for (Square sq = std::min(a, b) + step; sq < std::max(a, b); sq += step) {
    if (board[sq] == 0) continue;
    if (first == 0) {
      first = board[sq];
    } else {
      second = board[sq];
      return;
    }
  }
}

}  // namespace cc
