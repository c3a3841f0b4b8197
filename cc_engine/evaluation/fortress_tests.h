// Whether a material advantage can still be converted: a side's attackers and
// pawns against the other side's defence (winning material), and whether a
// side's two advisors and two elephants keep each other safe (fortress).
// Every test reads the working position only and answers 1 or 0.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// Whether the material of S can still beat the enemy defence.
template <Side S>
int hasWinningMaterial();

// Side D keeps both advisors and both elephants and none of them can be won.
// Red's test also fails when red's own king and chariot have a mating line on
// a black king at home; black's has no such step.
template <Side D>
int isFortressIntact();

// The stricter test against an enemy chariot: no guard lost to an exchange and
// no unguarded square from which the chariot bears on D's king.
template <Side D>
int isFortressHolding();

inline int redHasWinningMaterial() { return hasWinningMaterial<Red>(); }
inline int blackHasWinningMaterial() { return hasWinningMaterial<Black>(); }
inline int isRedFortressIntact() { return isFortressIntact<Red>(); }
inline int isBlackFortressIntact() { return isFortressIntact<Black>(); }
inline int isRedFortressHolding() { return isFortressHolding<Red>(); }
inline int isBlackFortressHolding() { return isFortressHolding<Black>(); }

}  // namespace cc
