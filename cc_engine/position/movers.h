// Which piece of a side can move to a square without capturing, to block a
// check or to take a flight square, and whether it would stay defended
// there. Each finder gives the first piece it finds in a fixed order that the
// evaluation's threat awards depend on; kings are never movers. The guarded
// finders lift and put back pieces and leave the position as they found it.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// A piece of side S, on the board and not pinned, that can move to t: cannons
// (sliding), elephants, advisors, pawns (the two beside t when t lies across
// the river, then the one behind it), horses, chariots; 0 when none.
template <Side S>
PieceIndex findMoverTo(Square t);

// findMoverTo's piece when t stays defended with it gone from its square: a
// defender of t, or t next to the own king in the palace and attacked at most
// once by the enemy; else 0.
template <Side S>
PieceIndex findGuardedMoverTo(Square t);

// 1 when a piece of side S can move to a square strictly between a and b (on
// one file or one rank, usually a checking piece and a king), else 0.
template <Side S>
int canInterpose(Square a, Square b);

// 1 when such a square exists on which the mover would stay defended, as in
// findGuardedMoverTo; `out` is set to 0 and nothing else.
template <Side S>
int findGuardedInterposer(PieceIndex& out, Square a, Square b);

extern template PieceIndex findMoverTo<Red>(Square);
extern template PieceIndex findMoverTo<Black>(Square);
extern template PieceIndex findGuardedMoverTo<Red>(Square);
extern template PieceIndex findGuardedMoverTo<Black>(Square);
extern template int canInterpose<Red>(Square, Square);
extern template int canInterpose<Black>(Square, Square);
extern template int findGuardedInterposer<Red>(PieceIndex&, Square, Square);
extern template int findGuardedInterposer<Black>(PieceIndex&, Square, Square);

inline PieceIndex findRedMoverTo(Square t) { return findMoverTo<Red>(t); }
inline PieceIndex findBlackMoverTo(Square t) { return findMoverTo<Black>(t); }
inline PieceIndex findGuardedRedMoverTo(Square t) { return findGuardedMoverTo<Red>(t); }
inline PieceIndex findGuardedBlackMoverTo(Square t) { return findGuardedMoverTo<Black>(t); }
inline int redCanInterpose(Square a, Square b) { return canInterpose<Red>(a, b); }
inline int blackCanInterpose(Square a, Square b) { return canInterpose<Black>(a, b); }
inline int findGuardedRedInterposer(PieceIndex& out, Square a, Square b) {
  return findGuardedInterposer<Red>(out, a, b);
}
inline int findGuardedBlackInterposer(PieceIndex& out, Square a, Square b) {
  return findGuardedInterposer<Black>(out, a, b);
}

}  // namespace cc
