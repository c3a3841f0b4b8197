// Which evaluator knows an ending where a side has a single major piece (or a
// chariot with one more): asked by the endgame selection once the material
// against bare defenders and the endings without majors are ruled out.
// Written once for the side S whose single major decides; the black-named
// selector is its colour mirror.
#pragma once

#include "cc_engine/evaluation/endgame_selector.h"
#include "cc_engine/position/types.h"

namespace cc {

// Null when the material is not one of S's endings. Reads the piece counts
// and, for two tests, where S's pawns stand.
template <Side S>
EndgameEvaluator selectSingleMajorEvaluator();

inline EndgameEvaluator selectRedSingleMajorEvaluator() { return selectSingleMajorEvaluator<Red>(); }
inline EndgameEvaluator selectBlackSingleMajorEvaluator() { return selectSingleMajorEvaluator<Black>(); }

}  // namespace cc
