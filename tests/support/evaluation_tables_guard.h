// Keeps the evaluation's process-wide tables for the life of a scope: a test
// that builds them for its own positions (initEvaluation) hands the next test
// of the same program the tables it found.
#pragma once

#include <algorithm>
#include <iterator>

#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/palace/palace_table.h"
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
  }
  EvaluationTablesGuard(const EvaluationTablesGuard&) = delete;
  EvaluationTablesGuard& operator=(const EvaluationTablesGuard&) = delete;

 private:
  static constexpr std::size_t kCells = sizeof pieceSquareTable / sizeof pieceSquareTable[0][0];
  std::int32_t table_[kCells];
  KingSquareEvaluator palace_[kKingSquareSlots];
  EvaluationOptions options_ = evaluationOptions;
  Evaluator evaluator_ = evaluator;
};

}  // namespace cc::test
