#include "cc_engine/position/movers.h"

#include "cc_engine/position/attack_counts.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/free_pawn.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/movement_rules.h"

namespace cc {

namespace {

template <Side S>
bool freeToMove(PieceIndex p) {
  return posPiece[p] != 0 && findPinner(p) == 0;
}

// The guard of a mover's new square, judged with the mover lifted from its
// old one: a defender, or a palace square next to the own king that the
// enemy attacks at most once.
template <Side S>
bool guardedWithout(PieceIndex mover, Square t) {
  const Square from = posPiece[mover];
  removePiece(from);
  const bool guarded = findDefenderOf<S>(t) != 0 ||
                       (palaceSquares[t] && isNextToKing<S>(t) && countAttackers<opponent(S)>(t) <= 1);
  putPiece(from, mover);
  return guarded;
}

// Calls f on each square strictly between a and b on their shared file or
// rank until it returns true; true when it did.
template <typename F>
bool anySquareBetween(Square a, Square b, F f) {
  if (!isPlayingSquare(a) || !isPlayingSquare(b) || a == b) return false;
  int step;
  if (rowOf(a) == rowOf(b)) step = 16;
  else if (columnOf(a) == columnOf(b)) step = 1;
  else return false;
  const Square lo = a < b ? a : b, hi = a < b ? b : a;
  for (Square t = lo + step; t < hi; t += step)
    if (f(t)) return true;
  return false;
}

}  // namespace

template <Side S>
PieceIndex findMoverTo(Square t) {
  if (!isPlayingSquare(t)) return 0;
  constexpr PieceIndex b0 = pieceBase(S);
  for (PieceIndex p : {b0 + piece::RedCannon1, b0 + piece::RedCannon2})
    if (freeToMove<S>(p) && canSlideTo(p, t)) return p;
  if (elephantSquares<S>()[t])
    for (PieceIndex p : {b0 + piece::RedElephant1, b0 + piece::RedElephant2})
      if (freeToMove<S>(p) && elephantCanReach(p, t)) return p;
  if (advisorSquares<S>()[t])
    for (PieceIndex p : {b0 + piece::RedAdvisor1, b0 + piece::RedAdvisor2})
      if (freeToMove<S>(p) && advisorCanReach<S>(p, t)) return p;
  if (pieceCountOfKind[kindBase(S) + kind::RedPawn - 1] > 0) {
    // Sideways only onto the far half; forward from the square behind t,
    // which for black lies toward black's back rank.
    bool acrossRiver = onBlackHalf(t);
    Square behind = t + 1;
    if constexpr (S == Black) {  // black: t on red's half, the pawn behind on t - 1
      acrossRiver = onRedHalf(t);
      behind = t - 1;
    }
    if (acrossRiver) {
      if (PieceIndex p = freePawnOn<S>(t - 16)) return p;
      if (PieceIndex p = freePawnOn<S>(t + 16)) return p;
    }
    if (PieceIndex p = freePawnOn<S>(behind)) return p;
  }
  for (PieceIndex p : {b0 + piece::RedHorse1, b0 + piece::RedHorse2})
    if (freeToMove<S>(p) && horseCanReach(p, t)) return p;
  for (PieceIndex p : {b0 + piece::RedChariot1, b0 + piece::RedChariot2})
    if (freeToMove<S>(p) && canSlideTo(p, t)) return p;
  return 0;
}

template <Side S>
PieceIndex findGuardedMoverTo(Square t) {
  const PieceIndex p = findMoverTo<S>(t);
  if (p == 0) return 0;
  return guardedWithout<S>(p, t) ? p : 0;
}

template <Side S>
int canInterpose(Square a, Square b) {
  return anySquareBetween(a, b, [](Square t) { return findMoverTo<S>(t) != 0; });
}

template <Side S>
int findGuardedInterposer(PieceIndex& out, Square a, Square b) {
  out = 0;
  return anySquareBetween(a, b, [](Square t) {
    const PieceIndex p = findMoverTo<S>(t);
    return p != 0 && guardedWithout<S>(p, t);
  });
}

template PieceIndex findMoverTo<Red>(Square);
template PieceIndex findMoverTo<Black>(Square);
template PieceIndex findGuardedMoverTo<Red>(Square);
template PieceIndex findGuardedMoverTo<Black>(Square);
template int canInterpose<Red>(Square, Square);
template int canInterpose<Black>(Square, Square);
template int findGuardedInterposer<Red>(PieceIndex&, Square, Square);
template int findGuardedInterposer<Black>(PieceIndex&, Square, Square);

}  // namespace cc
