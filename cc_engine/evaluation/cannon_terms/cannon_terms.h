// The cannon terms of the full evaluation: side S's cannons against the enemy
// king, run right after the palace evaluator of that king. They add to S's
// sum, may award S a threat, and leave the position as they found it.
#pragma once

#include "cc_engine/evaluation/full_evaluation_state.h"

namespace cc {

// Both groups, in the evaluation's order; nothing unless S has a cannon.
template <Side S>
void evalCannonTerms(FullEvalState& e);

// The king on a back-rank corner of its palace with a cannon along the rank
// over two screens, and the king at home facing a central cannon.
template <Side S>
void evalCannonSideAndCentre(FullEvalState& e);

// The king at home: cannons on its back rank, and cannons crossing to the
// back rank when a piece stands in front of the king.
template <Side S>
void evalCannonBackRankAndFront(FullEvalState& e);

}  // namespace cc
