// How many pieces of a side bear on a square, the king left out.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// Horses; chariots, a chariot doubled behind the other counting too; cannons,
// except one whose screen is an own chariot or one with a king on the square
// next to t on its side; pawns; advisors; elephants.
template <Side S>
int countAttackers(Square t);

// The pieces of side S bearing on the enemy palace centre (e8 for red, e1 for
// black): horses, chariots as above, cannons without the exceptions, and the
// pawns in front of and beside the centre.
template <Side S>
int countAttacksOnPalaceCentre();

extern template int countAttackers<Red>(Square);
extern template int countAttackers<Black>(Square);
extern template int countAttacksOnPalaceCentre<Red>();
extern template int countAttacksOnPalaceCentre<Black>();

inline int countRedAttackers(Square t) { return countAttackers<Red>(t); }
inline int countBlackAttackers(Square t) { return countAttackers<Black>(t); }
inline int countRedAttacksOnBlackPalaceCentre() { return countAttacksOnPalaceCentre<Red>(); }
inline int countBlackAttacksOnRedPalaceCentre() { return countAttacksOnPalaceCentre<Black>(); }

}  // namespace cc
