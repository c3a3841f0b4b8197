// Rules that the alpha-beta and the quiescence nodes share before they search
// any move: perpetual check, repetitions, learned positions, the evaluation
// of the node and the ply adjustment of stored mate scores.
#pragma once

#include <cstdint>

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

// The piece attacking the side to move's king, 0 when none.
PieceIndex checkerOfSideToMove();

// A node that already found the checker of the position it just made hands it
// to the child it calls next; every node takes what was handed (-1 for
// nothing) as its very first act, so no value outlives its position.
void handCheckerToChild(PieceIndex checker);
PieceIndex takeHandedChecker();

// 1 with `score` when the position ends the node by a repetition rule, or by
// a perpetual check of the opponent, whose checking piece is `checker`.
int repetitionEndsNode(PieceIndex checker, std::int32_t& score);

// 1 with the learned score (and the learned move as the ply's line) when the
// learning table knows the position; `minDepth16` is the depth the record
// must reach, in sixteenths.
int learnedScoreEndsNode(std::int32_t minDepth16, std::int32_t& score);

// Stored mate scores count from the stored position; this one counts from
// the root.
constexpr std::int32_t scoreFromTable(std::int32_t s, int ply) {
  return s > 3199745 ? s - ply : s < -3199745 ? s + ply : s;
}

// The static value of the working position, from the evaluation cache or the
// evaluator; the full record lands in `record` and, when computed, the cache.
std::int32_t evaluateNode(ScoreRecord& record);

}  // namespace cc
