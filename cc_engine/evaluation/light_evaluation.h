// The light static evaluation, for the lower game-knowledge level: the same
// record, endgame knowledge, material terms and palace attack evaluators as
// the full evaluation, without the piece-by-piece terms around each king.
#pragma once

#include <cstdint>

#include "cc_engine/evaluation/endgame_selector.h"
#include "cc_engine/position/score_record.h"

namespace cc {

// An Evaluator (evaluator.h): clears the record, evaluates the working
// position and returns the score from the side to move's view; `total` is
// written on the normal way out only. Leaves the position as it found it.
std::int32_t evaluateLight(ScoreRecord& record);
// The same with another endgame selector than selectEndgameEvaluator.
std::int32_t evaluateLightWith(ScoreRecord& record, EndgameSelector select);

}  // namespace cc
