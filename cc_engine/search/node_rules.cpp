#include "cc_engine/search/node_rules.h"

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/check_detectors.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/eval_cache.h"
#include "cc_engine/position/keys/position_key.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/repetition.h"

namespace cc {

namespace {

// Checks by one piece on this many of the side's last turns, besides the
// present one, make a perpetual check.
constexpr int kPerpetualPlies = 16;
// Repetitions farther than this many plies back are not looked for.
constexpr int kFarthestCycle = 10;
// Repetitions up to this many moves a side are judged by the rules; longer
// ones are plain draws.
constexpr int kJudgedCycle = 4;

bool sameKeyAsNow(const PlyRecord& r) {
  return r.key.hashLo == positionKey.hashLo && r.key.hashHi == positionKey.hashHi;
}

}  // namespace

PieceIndex checkerOfSideToMove() {
  return sideToMove == Red ? redKingAttackedBy() : blackKingAttackedBy();
}

namespace {
PieceIndex handedChecker = -1;
}  // namespace

void handCheckerToChild(PieceIndex checker) { handedChecker = checker; }

PieceIndex takeHandedChecker() {
  const PieceIndex checker = handedChecker;
  handedChecker = -1;
  return checker;
}

int repetitionEndsNode(PieceIndex checker, std::int32_t& score) {
  const int h = gamePly + searchPly;
  // The same piece has checked us on each of our last nine turns: the
  // opponent checks perpetually and loses. The records looked at must exist.
  if (checker != 0 && quietMoveCount >= kPerpetualPlies && h >= kPerpetualPlies) {
    bool perpetual = true;
    for (int k = 2; k <= kPerpetualPlies && perpetual; k += 2)
      perpetual = gameRecord[h - k].checker == checker;
    if (perpetual) {
      score = MATE_SCORE - searchPly;
      return 1;
    }
  }

  const int i = h - 1;
  if (quietMoveCount < 4 || i < 3) return 0;
  for (int k = 0; k < 4; ++k)
    if (gameRecord[i - k].move == 0) return 0;
  if (sameKeyAsNow(gameRecord[i - 3]) && judgeRepetition(3, i, checker, score)) return 1;
  for (int k = 2; k <= kFarthestCycle; ++k) {
    // Too few plies, or a capture in between, rules out every longer cycle
    // as well; a pass rules out only the cycles that start at it.
    if (i < 2 * k + 1 || quietMoveCount < 2 * k + 2) break;
    const PlyRecord& start = gameRecord[i - 2 * k + 1];
    if (!sameKeyAsNow(start) || start.move == 0 || gameRecord[i - 2 * k].move == 0) continue;
    if (k <= kJudgedCycle && judgeRepetition(2 * k + 1, i, checker, score)) return 1;
    score = 0;
    return 1;
  }
  return 0;
}

int learnedScoreEndsNode(std::int32_t minDepth16, std::int32_t& score) {
  if (!learningSettings.useLearning) return 0;
  const LearningRecord* learned = probeLearning();
  if (learned == nullptr || learned->depth * kOnePly < minDepth16) return 0;
  setSingleMoveLine(searchPly, learned->move);
  const std::int32_t s = learned->score;
  // A learned mate counts from this node; the learned distance is lost.
  score = s > kMateBound ? MATE_SCORE - searchPly : s < -kMateBound ? s + searchPly : s;
  return 1;
}

std::int32_t evaluateNode(ScoreRecord& record) {
  if (const ScoreRecord* cached = probeEvalCache()) {
    record = *cached;
    return record.total;
  }
  const std::int32_t e = evaluator(record);
  // An endgame verdict may leave the record's total unset; the cache and the
  // nodes below read the total.
  record.total = e;
  storeEvalCache(record);
  return e;
}

}  // namespace cc
