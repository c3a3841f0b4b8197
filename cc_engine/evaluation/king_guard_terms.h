// The last piece terms of the full evaluation: the side's guards and pawns
// around the enemy king, and the closing terms that judge the enemy's
// missing elephants, a lone minor against a full defence, elephant chains,
// chariot mobility and pieces stuck where they stand. Each adds to the sum of
// side S; the enemy's pieces it judges are those of the other side.
#pragma once

#include "cc_engine/evaluation/full_evaluation_state.h"

namespace cc {

// Connected elephants, an intruder on the home square, a chariot with two
// cannons on one wing, and the pawn-zone attack on a king short of guards.
template <Side S>
void evalKingGuardTerms(FullEvalState& e);

// In the endgame, a pawn on the enemy king's file two ranks from its back
// rank once the elephants are gone.
template <Side S>
void evalPawnBeforeBareKing(FullEvalState& e);

template <Side S>
void evalClosingTerms(FullEvalState& e);

// The score of a chariot with m free squares along its rank and file.
constexpr int chariotMobilityScore(int m) {
  return 5 * m - 50 * (m <= 4) - 25 * (m <= 5) - 50 * (m <= 2);
}

}  // namespace cc
