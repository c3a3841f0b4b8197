// Which piece of a side attacks a given square, in the variants the
// evaluation and the repetition test ask for. Each gives the first attacker
// found, in an order that callers rely on, or 0 (also for a square that is
// not a playing square); none changes the position.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// A is the attacking side.

// Horses, cannons, chariots, pawns; never a king, advisor or elephant.
template <Side A>
PieceIndex attackedBy(Square t);
// As attackedBy, then advisors and elephants; `ignored` is never reported
// (it still blocks lines and legs); -1 ignores nothing.
template <Side A>
PieceIndex attackerIgnoring(Square t, PieceIndex ignored);
// As attackedBy, except a cannon whose screen is a king standing next to t;
// last the side's own king when its file to t is open.
template <Side A>
PieceIndex attackerWithKing(Square t);
// Horses, cannons and the pawn just behind e4 (red) or e5 (black), on that
// square.
template <Side A>
PieceIndex attackerOfCentre();
// As attackedBy, passing over every piece that findPinner holds in place.
template <Side A>
PieceIndex legalAttackerOf(Square t);
// Horses, cannons, chariots.
template <Side A>
PieceIndex pieceAttackerOf(Square t);

extern template PieceIndex attackedBy<Red>(Square);
extern template PieceIndex attackerIgnoring<Red>(Square, PieceIndex);
extern template PieceIndex attackerWithKing<Red>(Square);
extern template PieceIndex attackerOfCentre<Red>();
extern template PieceIndex legalAttackerOf<Red>(Square);
extern template PieceIndex pieceAttackerOf<Red>(Square);
extern template PieceIndex attackedBy<Black>(Square);
extern template PieceIndex attackerIgnoring<Black>(Square, PieceIndex);
extern template PieceIndex attackerWithKing<Black>(Square);
extern template PieceIndex attackerOfCentre<Black>();
extern template PieceIndex legalAttackerOf<Black>(Square);
extern template PieceIndex pieceAttackerOf<Black>(Square);

inline PieceIndex attackedByRed(Square t) { return attackedBy<Red>(t); }
inline PieceIndex attackedByBlack(Square t) { return attackedBy<Black>(t); }
inline PieceIndex redAttackerIgnoring(Square t, PieceIndex ignored) { return attackerIgnoring<Red>(t, ignored); }
inline PieceIndex blackAttackerIgnoring(Square t, PieceIndex ignored) { return attackerIgnoring<Black>(t, ignored); }
inline PieceIndex redAttackerWithKing(Square t) { return attackerWithKing<Red>(t); }
inline PieceIndex blackAttackerWithKing(Square t) { return attackerWithKing<Black>(t); }
inline PieceIndex redAttackerOfE4() { return attackerOfCentre<Red>(); }
inline PieceIndex blackAttackerOfE5() { return attackerOfCentre<Black>(); }
inline PieceIndex legalRedAttackerOf(Square t) { return legalAttackerOf<Red>(t); }
inline PieceIndex legalBlackAttackerOf(Square t) { return legalAttackerOf<Black>(t); }
inline PieceIndex redPieceAttackerOf(Square t) { return pieceAttackerOf<Red>(t); }
inline PieceIndex blackPieceAttackerOf(Square t) { return pieceAttackerOf<Black>(t); }

}  // namespace cc
