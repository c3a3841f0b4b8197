// The full static evaluation: material and placement, endgame knowledge,
// material configurations and patterns, the palace attack on each king and
// the piece terms, combined into one score from the side to move's view.
#pragma once

#include <cstdint>

#include "cc_engine/evaluation/endgame_selector.h"
#include "cc_engine/position/score_record.h"

namespace cc {

// Clears the record, evaluates the working position and returns the score;
// `total` is written on the normal way out only. Leaves the position as it
// found it.
std::int32_t evaluateFull(ScoreRecord& record);
// The same with another endgame selector than selectEndgameEvaluator.
std::int32_t evaluateFullWith(ScoreRecord& record, EndgameSelector select);

// Fills the record's four counts that the terms read: each side's pawns in
// the enemy zone and horses on their posts.
void countZonePawnsAndPosts(ScoreRecord& record);

// The value when neither side can win: the sums and the whole material score,
// an eighth of them, from the side to move's view plus its contempt.
std::int32_t drawishExitValue(const ScoreRecord& record);

}  // namespace cc
