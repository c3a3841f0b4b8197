// Which piece of a side can legally take on a square, and which one defends
// it. Both give the first piece found in a fixed order: cannons, horses,
// chariots, elephants, advisors, pawns; the king is never a capturer.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// A piece of side S that can take on t without leaving its own king exposed
// (pawns: without being pinned); 0 when none.
template <Side S>
PieceIndex findCapturerOf(Square t);

// The same, except that a cannon whose screen is an enemy chariot does not
// count: the chariot would take the cannon's place on the line.
template <Side S>
PieceIndex findDefenderOf(Square t);

extern template PieceIndex findCapturerOf<Red>(Square);
extern template PieceIndex findCapturerOf<Black>(Square);
extern template PieceIndex findDefenderOf<Red>(Square);
extern template PieceIndex findDefenderOf<Black>(Square);

inline PieceIndex findRedCapturerOf(Square t) { return findCapturerOf<Red>(t); }
inline PieceIndex findBlackCapturerOf(Square t) { return findCapturerOf<Black>(t); }
inline PieceIndex findRedDefenderOf(Square t) { return findDefenderOf<Red>(t); }
inline PieceIndex findBlackDefenderOf(Square t) { return findDefenderOf<Black>(t); }

}  // namespace cc
