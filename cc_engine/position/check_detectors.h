// Which enemy piece attacks a king. Each gives the first attacker found, in
// an order that callers rely on, or 0; none changes the position.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// K is the side of the king looked at; the attackers are the other side's.

// The check test of the game: horses, cannons, chariots, pawns, and last the
// enemy king when the two kings face each other on an open file.
template <Side K>
PieceIndex kingCheckedBy();
// Chariots only.
template <Side K>
PieceIndex kingChariotCheck();
// The own-king test of making a move: cannons, chariots, horses, pawns; the
// facing kings are judged by the caller.
template <Side K>
PieceIndex kingAttackedBy();

extern template PieceIndex kingCheckedBy<Red>();
extern template PieceIndex kingCheckedBy<Black>();
extern template PieceIndex kingChariotCheck<Red>();
extern template PieceIndex kingChariotCheck<Black>();
extern template PieceIndex kingAttackedBy<Red>();
extern template PieceIndex kingAttackedBy<Black>();

inline PieceIndex blackKingCheckedBy() { return kingCheckedBy<Black>(); }
inline PieceIndex redKingCheckedBy() { return kingCheckedBy<Red>(); }
inline PieceIndex blackKingChariotCheck() { return kingChariotCheck<Black>(); }
inline PieceIndex redKingChariotCheck() { return kingChariotCheck<Red>(); }
inline PieceIndex blackKingAttackedBy() { return kingAttackedBy<Black>(); }
inline PieceIndex redKingAttackedBy() { return kingAttackedBy<Red>(); }

}  // namespace cc
