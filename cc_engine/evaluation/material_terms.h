// The first knowledge terms of the full evaluation: the material on the board
// and whether each side can still win. They add to the record's sums, can
// scale the material term, and can end the evaluation early.
#pragma once

#include "cc_engine/evaluation/full_evaluation_state.h"

namespace cc {

// Pawns of a side in the enemy palace zone, when it has the pieces to use them.
void addZonePawnBonus(FullEvalState& e);

// With reduced material: sets the winning flags, weighs material
// configurations and pawns, and may finish or ask for the drawish exit.
FullEvalNext evalReducedMaterial(FullEvalState& e);

// Extra pawns, missing defenders, the material advantage that rests on the
// winning flags, zone pressure and the two-cannon terms.
void evalMaterialBalance(FullEvalState& e);

}  // namespace cc
