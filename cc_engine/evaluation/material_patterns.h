// Knowledge terms of the full evaluation that follow the material terms:
// chariots facing each other across one piece, recognised endings with their
// drawish finishes, safe pawn steps, and horses that uncover a chariot check.
#pragma once

#include "cc_engine/evaluation/full_evaluation_state.h"

namespace cc {

// Each pair of opposing chariots with a single piece between them on a file
// or rank, weighed by that piece and the exchange on it.
void evalChariotScreens(FullEvalState& e);

// Endings recognised by their material; several finish the evaluation, and a
// back-rank fortress skips to the closing terms.
FullEvalNext evalMaterialPatterns(FullEvalState& e);

// A horse whose leg toward the enemy king holds its own chariot.
void evalDiscoveredCheckHorses(FullEvalState& e);

}  // namespace cc
