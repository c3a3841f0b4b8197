// The door to the endgame knowledge: the evaluator for the material on the
// board, which fills an EndgameResult and leaves the position unchanged.
#pragma once

#include "cc_engine/position/score_record.h"

namespace cc {

using EndgameEvaluator = void (*)(EndgameResult& result);
using EndgameSelector = EndgameEvaluator (*)();

// Reads the piece counts and the side to move; null when no specific
// knowledge applies.
EndgameEvaluator selectEndgameEvaluator();

}  // namespace cc
