/*
 * Names one enemy piece attacking a king. Each function takes the king's square from posPiece and
 * runs the attacker tests for the other side, stopping at the first hit, so call order decides
 * which piece a double check reports.
 */
#include "cc_engine/position/check_detectors.h"

#include "cc_engine/position/attack_rules.h"

namespace cc {

using detail::kingOf;

template <Side K>
PieceIndex kingCheckedBy() {
  constexpr Side A = opponent(K);
  const Square k = posPiece[kingOf<K>()];
  // A king off the board gives 0, the same answer as no check, so callers must test for a missing
  // king themselves.
  if (!isPlayingSquare(k)) return 0;
  if (PieceIndex p = detail::horseAttacker<A>(k)) return p;
  if (PieceIndex p = detail::cannonAttacker<A>(k)) return p;
  if (PieceIndex p = detail::chariotAttacker<A>(k)) return p;
  // The king stands on its own half, so the river is not looked at.
  if (PieceIndex p = detail::pawnAttacker<A>(k, false)) return p;
  // Reached only when no other piece attacks; a black king facing red's is reported as index 17.
  if (isFileClear(k, posPiece[kingOf<A>()])) return kingOf<A>();
  return 0;
}

template <Side K>
PieceIndex kingChariotCheck() {
  const Square k = posPiece[kingOf<K>()];
  if (!isPlayingSquare(k)) return 0;
  return detail::chariotAttacker<opponent(K)>(k);
}

template <Side K>
PieceIndex kingAttackedBy() {
  constexpr Side A = opponent(K);
  const Square k = posPiece[kingOf<K>()];
  if (!isPlayingSquare(k)) return 0;
  // With a cannon and a horse both attacking, this names the cannon, where kingCheckedBy names the
  // horse.
  if (PieceIndex p = detail::cannonAttacker<A>(k)) return p;
  if (PieceIndex p = detail::chariotAttacker<A>(k)) return p;
  if (PieceIndex p = detail::horseAttacker<A>(k)) return p;
  return detail::pawnAttacker<A>(k, false);
}

template PieceIndex kingCheckedBy<Red>();
template PieceIndex kingCheckedBy<Black>();
template PieceIndex kingChariotCheck<Red>();
template PieceIndex kingChariotCheck<Black>();
template PieceIndex kingAttackedBy<Red>();
template PieceIndex kingAttackedBy<Black>();

}  // namespace cc
