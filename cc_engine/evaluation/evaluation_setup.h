// The evaluation set-up: before each search and at each new game the piece
// values of the position, the piece-square table with its pattern
// adjustments, the evaluator of the game-knowledge level, the move-ordering
// history and the palace evaluators are made ready from the working position.
// What it builds holds for the whole search: every leaf is valued with the
// root's tables.
#pragma once

#include <cstdint>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/types.h"

namespace cc {

// The values a side's pieces are worth in the working position, derived from
// the user's piece values (evaluationOptions) and the material on the board;
// the counters must be recounted first. The king has none.
struct PositionPieceValues {
  std::int32_t pawn, advisor, elephant, horse, cannon, chariot;
};
PositionPieceValues positionPieceValues(Side side);

// The horse is never worth more than this, the cannon never less than that.
constexpr std::int32_t kHorseValueCeiling = 585;
constexpr std::int32_t kCannonValueFloor = 540;

// Recounts the pieces, rebuilds pieceSquareTable and pieceSquareScore, picks
// the evaluator, clears and seeds the history, installs the palace evaluators,
// sets hashAge to gamePly + 1 and checks the board (a bad board is logged and
// evaluated all the same). Returns to the start folder when one is set.
void initEvaluation();

// The evaluator of a game-knowledge level: 0 material only, 1 light, any
// other value (negative ones too) the full evaluation.
Evaluator evaluatorForLevel(std::int32_t level);
// evaluator = the one of evaluationOptions.evalLevel.
void selectEvaluator();

// The once-per-process part: the pattern tables' self-test and the horse and
// elephant route tables. Later calls return at once.
void initEngineOnce();

// Adds the opening knowledge of good horse routes to historyGood; each call
// adds again.
void seedHistoryTables();

}  // namespace cc
