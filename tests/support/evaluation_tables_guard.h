// Keeps the evaluation's process-wide tables, options and hooks for the life
// of a scope: a test that builds them for its own positions (initEvaluation),
// sets a contempt or puts its own palace evaluators in hands the next test of
// the same program what it found.
#pragma once

#include <algorithm>
#include <iterator>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/current_evaluation_options.h"
#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/evaluation/palace_attack_hook.h"
#include "cc_engine/position/tables/piece_square_table.h"

namespace cc::test {

class EvaluationTablesGuard {
 public:
  EvaluationTablesGuard() {
    std::copy(&pieceSquareTable[0][0], &pieceSquareTable[0][0] + kCells, table_);
    std::copy(std::begin(kingSquareEvaluators), std::end(kingSquareEvaluators), palace_);
  }
  ~EvaluationTablesGuard() {
    std::copy(table_, table_ + kCells, &pieceSquareTable[0][0]);
    std::copy(std::begin(palace_), std::end(palace_), kingSquareEvaluators);
    evaluationOptions = options_;
    evaluator = evaluator_;
    std::copy(std::begin(attack_), std::end(attack_), palaceAttackOn);
    contemptRed = contempt_[0];
    contemptBlack = contempt_[1];
  }
  EvaluationTablesGuard(const EvaluationTablesGuard&) = delete;
  EvaluationTablesGuard& operator=(const EvaluationTablesGuard&) = delete;

 private:
  static constexpr std::size_t kCells = sizeof pieceSquareTable / sizeof pieceSquareTable[0][0];
  std::int32_t table_[kCells];
  KingSquareEvaluator palace_[kKingSquareSlots];
  EvaluationOptions options_ = evaluationOptions;
  Evaluator evaluator_ = evaluator;
  PalaceAttackEvaluator attack_[2] = {palaceAttackOn[0], palaceAttackOn[1]};
  std::int32_t contempt_[2] = {contemptRed, contemptBlack};
};

}  // namespace cc::test
