// How each kind of piece of a side attacks a square, tried in index order
// (horses 6 then 7, cannons 10 then 11, chariots 8 then 9; black + 16). Each
// finder gives the first attacker that `ok` accepts, or 0. Shared by the
// check and attack detectors; the target must be a playing square.
#pragma once

#include "cc_engine/position/piece_reach.h"

namespace cc::detail {

struct AnyPiece {
  constexpr bool operator()(PieceIndex) const { return true; }
};

template <Side A>
constexpr PieceIndex kingOf() {
  return pieceOf<A>(piece::RedKing);
}

// A horse over an empty leg.
template <Side A, typename Ok = AnyPiece>
PieceIndex horseAttacker(Square t, Ok ok = {}) {
  for (PieceIndex h = pieceOf<A>(piece::RedHorse1); h <= pieceOf<A>(piece::RedHorse2); ++h)
    if (horseCanReach(h, t) && ok(h)) return h;
  return 0;
}

// A cannon over exactly one screen, along the row first.
template <Side A, typename Ok = AnyPiece>
PieceIndex cannonAttacker(Square t, Ok ok = {}) {
  for (PieceIndex c = pieceOf<A>(piece::RedCannon1); c <= pieceOf<A>(piece::RedCannon2); ++c)
    if (cannonCanCapture(t, c) && ok(c)) return c;
  return 0;
}

// A chariot over a clear line, along the column first.
template <Side A, typename Ok = AnyPiece>
PieceIndex chariotAttacker(Square t, Ok ok = {}) {
  for (PieceIndex r = pieceOf<A>(piece::RedChariot1); r <= pieceOf<A>(piece::RedChariot2); ++r)
    if (canSlideTo(r, t) && ok(r)) return r;
  return 0;
}

// A pawn taking on t: from behind t, then from t + 16 and t - 16 when t lies
// across the river from the pawns' side (always, when `riverTested` is false).
template <Side A, typename Ok = AnyPiece>
PieceIndex pawnAttacker(Square t, bool riverTested, Ok ok = {}) {
  constexpr PieceKind pawn = kindBase(A) + kind::RedPawn;
  if (pieceCountOfKind[pawn - 1] == 0) return 0;
  Square behind;
  bool sideways;
  if constexpr (A == Black) {  // black pawns advance toward red's back rank, onto red's half
    behind = t - 1;
    sideways = !riverTested || onRedHalf(t);
  } else {
    behind = t + 1;
    sideways = !riverTested || onBlackHalf(t);
  }
  if (boardPiece[behind] == pawn && ok(board[behind])) return board[behind];
  if (sideways) {
    for (Square from : {t + 16, t - 16})
      if (boardPiece[from] == pawn && ok(board[from])) return board[from];
  }
  return 0;
}

// An advisor of the side's palace (only the side's advisor squares qualify).
template <Side A, typename Ok = AnyPiece>
PieceIndex advisorAttacker(Square t, Ok ok = {}) {
  for (PieceIndex a = pieceOf<A>(piece::RedAdvisor1); a <= pieceOf<A>(piece::RedAdvisor2); ++a)
    if (advisorCanReach<A>(a, t) && ok(a)) return a;
  return 0;
}

// An elephant onto one of the side's elephant squares over an empty eye.
template <Side A, typename Ok = AnyPiece>
PieceIndex elephantAttacker(Square t, Ok ok = {}) {
  if (!elephantSquares<A>()[t]) return 0;
  for (PieceIndex e = pieceOf<A>(piece::RedElephant1); e <= pieceOf<A>(piece::RedElephant2); ++e)
    if (elephantCanReach(e, t) && ok(e)) return e;
  return 0;
}

}  // namespace cc::detail
