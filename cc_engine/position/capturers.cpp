/*
 * Finds one piece of a side that can take on a square without breaking the move safety test,
 * trying cannons, horses, chariots, elephants, advisors and then pawns. Both public functions
 * share one body and differ only in how it treats a cannon. The king is never reported, so 0 does
 * not mean that the king cannot take.
 */
#include "cc_engine/position/capturers.h"

#include "cc_engine/position/free_pawn.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/movement_rules.h"
#include "cc_engine/position/pieces_between.h"

namespace cc {

namespace {

template <Side S>
bool safeTake(PieceIndex p, Square t) {
  return isMoveSafeForSide(posPiece[p], t, S) != 0;
}

template <Side S, bool Defender>
PieceIndex capturerOf(Square t) {
  if (!isPlayingSquare(t)) return 0;
  constexpr PieceIndex b0 = pieceBase(S);
  constexpr PieceKind enemyChariot = kindBase(opponent(S)) + kind::RedChariot;
  for (PieceIndex p : {b0 + piece::RedCannon1, b0 + piece::RedCannon2}) {
    const Square at = posPiece[p];
    // A piece standing on t cannot take there itself. The safety test runs last, once the cannon
    // is known to reach t.
    if (at == 0 || at == t || !cannonCanCapture(t, p) || !safeTake<S>(p, t)) continue;
    // A defending cannon is worth nothing when its screen is an enemy
    // chariot: the chariot would take on t and close the line.
    if constexpr (Defender)
      if (pieceKind[firstPieceBetween(t, at)] == enemyChariot) continue;
    return p;
  }
  for (PieceIndex p : {b0 + piece::RedHorse1, b0 + piece::RedHorse2})
    if (horseCanReach(p, t) && safeTake<S>(p, t)) return p;
  for (PieceIndex p : {b0 + piece::RedChariot1, b0 + piece::RedChariot2})
    if (posPiece[p] != 0 && posPiece[p] != t && canSlideTo(p, t) && safeTake<S>(p, t)) return p;
  if (elephantSquares<S>()[t])
    for (PieceIndex p : {b0 + piece::RedElephant1, b0 + piece::RedElephant2})
      if (elephantCanReach(p, t) && safeTake<S>(p, t)) return p;
  if (advisorSquares<S>()[t])
    for (PieceIndex p : {b0 + piece::RedAdvisor1, b0 + piece::RedAdvisor2})
      if (posPiece[p] != t && advisorCanReach<S>(p, t) && safeTake<S>(p, t)) return p;
  // Pawns go through freePawnOn instead of safeTake, and the count spares the lookups when none
  // are left.
  if (pieceCountOfKind[kindBase(S) + kind::RedPawn - 1] > 0) {
    // A pawn takes forward, and sideways once across the river; the squares
    // it can take on lie from its side's rank 4 on.
    if constexpr (S == Black) {
      // Low nibble 5 is black's rank 3, where its pawns start, so the first square one can take on
      // has 6. For t 0x66 only 0x65 is tried; for 0x67, across the river, 0x66 is followed by 0x77
      // and 0x57.
      if ((t & 15) <= 5) return 0;
      if (PieceIndex p = freePawnOn<S>(t - 1)) return p;
      if (!onRedHalf(t)) return 0;
    } else {
      if ((t & 15) >= 8) return 0;
      if (PieceIndex p = freePawnOn<S>(t + 1)) return p;
      if (!onBlackHalf(t)) return 0;
    }
    if (PieceIndex p = freePawnOn<S>(t + 16)) return p;
    if (PieceIndex p = freePawnOn<S>(t - 16)) return p;
  }
  return 0;
}

}  // namespace

template <Side S>
PieceIndex findCapturerOf(Square t) {
  return capturerOf<S, false>(t);
}

template <Side S>
PieceIndex findDefenderOf(Square t) {
  return capturerOf<S, true>(t);
}

template PieceIndex findCapturerOf<Red>(Square);
template PieceIndex findCapturerOf<Black>(Square);
template PieceIndex findDefenderOf<Red>(Square);
template PieceIndex findDefenderOf<Black>(Square);

}  // namespace cc
