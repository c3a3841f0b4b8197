/*
 * Picks the chariot a term starts from and counts pawns on a rank by scanning the piece slots,
 * skipping those whose square is 0.
 */
#include "cc_engine/evaluation/piece_counters.h"

#include "cc_engine/position/board.h"

namespace cc {

namespace {

template <Side S>
PieceIndex firstChariot() {
  constexpr PieceIndex first = pieceBase(S) + piece::RedChariot1;
  // The second index is returned unchecked, so callers must test its square.
  return posPiece[first] != 0 ? first : first + 1;
}

template <Side S, typename Test>
int countPawns(Test onRank) {
  int n = 0;
  for (PieceIndex p = pieceBase(S) + piece::RedPawn1; p <= pieceBase(S) + piece::RedPawn5; ++p)
    if (posPiece[p] != 0 && onRank(posPiece[p])) ++n;
  return n;
}

}  // namespace

PieceIndex firstRedChariot() { return firstChariot<Red>(); }
PieceIndex firstBlackChariot() { return firstChariot<Black>(); }

int countRedPawnsOnRank8() {
  return countPawns<Red>([](Square sq) { return rankOf(sq) == 8; });
}

int countBlackPawnsOnRank(int n) {
  // The nibble runs against the rank: n = 3 selects rank 8.
  return countPawns<Black>([n](Square sq) { return (sq & 15) == n; });
}

}  // namespace cc
