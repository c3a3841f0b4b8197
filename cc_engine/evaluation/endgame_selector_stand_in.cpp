// STAND-IN: no endgame knowledge exists yet, so no material has an evaluator.
// The real selector replaces this file.
#include "cc_engine/evaluation/endgame_selector.h"

namespace cc {

EndgameEvaluator selectEndgameEvaluator() { return nullptr; }

}  // namespace cc
