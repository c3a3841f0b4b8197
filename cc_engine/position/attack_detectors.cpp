/*
 * Answers which piece of side A bears on a square by running the finders of attack_rules.h one
 * after another and returning the first hit. The variants differ in the finders they run and in
 * the filter they pass, and a refused piece does not end the search. The order of the calls
 * decides which of several attackers is reported, so reordering them changes results.
 */
#include "cc_engine/position/attack_detectors.h"

#include "cc_engine/position/attack_rules.h"
#include "cc_engine/position/pinner.h"

namespace cc {

using detail::kingOf;

template <Side A>
PieceIndex attackedBy(Square t) {
  if (!isPlayingSquare(t)) return 0;
  if (PieceIndex p = detail::horseAttacker<A>(t)) return p;
  if (PieceIndex p = detail::cannonAttacker<A>(t)) return p;
  if (PieceIndex p = detail::chariotAttacker<A>(t)) return p;
  // Pawns come last, so their 0 is the answer for no attacker at all; true lets them take sideways
  // only once t is across the river.
  return detail::pawnAttacker<A>(t, true);
}

template <Side A>
PieceIndex attackerIgnoring(Square t, PieceIndex ignored) {
  if (!isPlayingSquare(t)) return 0;
  // The filter works inside each finder: with horse 6 ignored, a horse 7 that also reaches t is
  // still reported.
  const auto notIgnored = [ignored](PieceIndex p) { return p != ignored; };
  if (PieceIndex p = detail::horseAttacker<A>(t, notIgnored)) return p;
  if (PieceIndex p = detail::cannonAttacker<A>(t, notIgnored)) return p;
  if (PieceIndex p = detail::chariotAttacker<A>(t, notIgnored)) return p;
  if (PieceIndex p = detail::pawnAttacker<A>(t, true, notIgnored)) return p;
  if (PieceIndex p = detail::advisorAttacker<A>(t, notIgnored)) return p;
  return detail::elephantAttacker<A>(t, notIgnored);
}

template <Side A>
PieceIndex attackerWithKing(Square t) {
  if (!isPlayingSquare(t)) return 0;
  // A king next to t as the cannon's screen would take the screen away by
  // stepping onto t, so such a cannon does not guard t against a king.
  const auto noKingScreen = [t](PieceIndex c) {
    const Square at = posPiece[c];
    Square next;
    // The finder runs this filter only after the cannon is known to capture on t, so the two share
    // a row or a column. next is one step from t toward the cannon: for t 0x66 and a cannon on
    // 0x96 it is 0x76, for one on 0x69 it is 0x67.
    if (rowOf(at) == rowOf(t)) next = at > t ? t + 16 : t - 16;
    else next = at > t ? t + 1 : t - 1;
    return boardPiece[next] != kind::RedKing && boardPiece[next] != kind::BlackKing;
  };
  if (PieceIndex p = detail::horseAttacker<A>(t)) return p;
  if (PieceIndex p = detail::cannonAttacker<A>(t, noKingScreen)) return p;
  if (PieceIndex p = detail::chariotAttacker<A>(t)) return p;
  if (PieceIndex p = detail::pawnAttacker<A>(t, true)) return p;
  // Kings face each other along an open file, so the own king guards t from any distance.
  return isFileClear(posPiece[kingOf<A>()], t) ? kingOf<A>() : 0;
}

template <Side A>
PieceIndex attackerOfCentre() {
  Square centre, pawnSquare;
  // Both centres lie on the side's own half, where a pawn cannot move sideways, so the square
  // behind is the only pawn square to test.
  if constexpr (A == Black) {  // black's central pawn square is e5, guarded from e6
    centre = 0x66;
    pawnSquare = 0x65;
  } else {  // red's is e4, guarded from e3
    centre = 0x67;
    pawnSquare = 0x68;
  }
  if (PieceIndex p = detail::horseAttacker<A>(centre)) return p;
  if (PieceIndex p = detail::cannonAttacker<A>(centre)) return p;
  return boardPiece[pawnSquare] == kindBase(A) + kind::RedPawn ? board[pawnSquare] : 0;
}

template <Side A>
PieceIndex legalAttackerOf(Square t) {
  if (!isPlayingSquare(t)) return 0;
  // The finders test reach first, so findPinner is asked only about pieces that already bear on t.
  const auto notPinned = [](PieceIndex p) { return findPinner(p) == 0; };
  if (PieceIndex p = detail::horseAttacker<A>(t, notPinned)) return p;
  if (PieceIndex p = detail::cannonAttacker<A>(t, notPinned)) return p;
  if (PieceIndex p = detail::chariotAttacker<A>(t, notPinned)) return p;
  return detail::pawnAttacker<A>(t, true, notPinned);
}

template <Side A>
PieceIndex pieceAttackerOf(Square t) {
  if (!isPlayingSquare(t)) return 0;
  if (PieceIndex p = detail::horseAttacker<A>(t)) return p;
  if (PieceIndex p = detail::cannonAttacker<A>(t)) return p;
  return detail::chariotAttacker<A>(t);
}

template PieceIndex attackedBy<Red>(Square);
template PieceIndex attackedBy<Black>(Square);
template PieceIndex attackerIgnoring<Red>(Square, PieceIndex);
template PieceIndex attackerIgnoring<Black>(Square, PieceIndex);
template PieceIndex attackerWithKing<Red>(Square);
template PieceIndex attackerWithKing<Black>(Square);
template PieceIndex attackerOfCentre<Red>();
template PieceIndex attackerOfCentre<Black>();
template PieceIndex legalAttackerOf<Red>(Square);
template PieceIndex legalAttackerOf<Black>(Square);
template PieceIndex pieceAttackerOf<Red>(Square);
template PieceIndex pieceAttackerOf<Black>(Square);

}  // namespace cc
