// Side-indexed access to the pawns and the pawn tables, for code written once
// for both colours.
#pragma once

#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/types.h"

namespace cc {

template <Side S>
constexpr PieceIndex firstPawnIndex() {
  return piece::RedPawn1 + pieceBase(S);
}
template <Side S>
constexpr PieceIndex lastPawnIndex() {
  return piece::RedPawn5 + pieceBase(S);
}

template <Side S>
bool hasPawns() {
  return pieceCountOfKind[kind::RedPawn + kindBase(S) - 1] > 0;
}

// How far a pawn of S has come: 6 on the last rank before the river down to 1
// on the enemy back rank, 0 for a pawn still on its own side of the river.
template <Side S>
int pawnRankOf(Square sq) {
  if constexpr (S == Red) return redPawnRank[sq];
  else return blackPawnRank[sq];
}

// Calls f(square) for every pawn of S on the board, lowest index first, and
// stops at the first call that returns true; returns that pawn's index or 0.
template <Side S, typename F>
PieceIndex findPawn(F f) {
  for (PieceIndex p = firstPawnIndex<S>(); p <= lastPawnIndex<S>(); ++p) {
    const Square sq = posPiece[p];
    if (sq != 0 && f(sq)) return p;
  }
  return 0;
}

template <Side S, typename F>
int countPawns(F f) {
  int n = 0;
  findPawn<S>([&](Square sq) {
    n += f(sq) ? 1 : 0;
    return false;
  });
  return n;
}

}  // namespace cc
