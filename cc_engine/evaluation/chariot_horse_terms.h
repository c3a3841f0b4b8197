// The middle of the piece terms of the full evaluation, after the cannon
// terms: chariots, cannons and horses in middle-game patterns, two chariots
// against a king that left its central file, the enemy's pinned pieces and
// weak horses, cannon batteries, and the attack on an enemy king short of
// advisors. Each is told for red attacking the black king and adds to the
// sum of side S; black's copy reads every square with its rank mirrored.
// Only exchange probes move pieces, and they put everything back.
#pragma once

#include "cc_engine/evaluation/full_evaluation_state.h"

namespace cc {

// Everything below in its order, the king short of advisors last.
template <Side S>
void evalChariotHorsePinTerms(FullEvalState& e);

// The attack on an enemy king with fewer than two advisors, alone.
template <Side S>
void evalAttackOnKingShortOfAdvisors(FullEvalState& e);

}  // namespace cc
