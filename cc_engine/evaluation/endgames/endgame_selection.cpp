/*
 * Picks the evaluator by counting major pieces and pawns, with the barest material tested first:
 * no majors at all, then one side left with at most one pawn, then the single-major selectors, and
 * last chariot against chariot. A null result means that no evaluator fits, so callers must test
 * it.
 */
#include "cc_engine/evaluation/endgame_selector.h"

#include "cc_engine/evaluation/endgame_setters.h"
#include "cc_engine/evaluation/endgames/endgame_evaluators.h"
#include "cc_engine/evaluation/endgames/material_vs_defenders.h"
#include "cc_engine/evaluation/endgames/pawn_endings.h"
#include "cc_engine/evaluation/endgames/single_major_selectors.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/board.h"

namespace cc {

EndgameEvaluator selectEndgameEvaluator() {
  const int rM = majorCount[Red], bM = majorCount[Black];
  const int rP = countOf<Red>(ptype::Pawn), bP = countOf<Black>(ptype::Pawn);
  if (rM == 0 && bM == 0) return rP + bP > 0 ? evalPawnEnding : evalDefendersOnly;
  // A side without majors but with two or more pawns passes these tests and goes on to the
  // selectors.
  if (rM == 0 && rP <= 1) return evalBlackVsDefenders;
  if (bM == 0 && bP <= 1) return evalRedVsDefenders;
  // Where both sides' knowledge fits the material, the side not to move
  // speaks first.
  EndgameEvaluator found = sideToMove == Black ? selectRedSingleMajorEvaluator() : selectBlackSingleMajorEvaluator();
  if (found == nullptr)
    found = sideToMove == Black ? selectBlackSingleMajorEvaluator() : selectRedSingleMajorEvaluator();
  if (found != nullptr) return found;
  if (rM == 1 && bM == 1 && countOf<Red>(ptype::Chariot) == 1 && countOf<Black>(ptype::Chariot) == 1)
    return evalChariotVsChariot;
  return nullptr;
}

}  // namespace cc
