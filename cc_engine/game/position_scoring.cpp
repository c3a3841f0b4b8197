#include "cc_engine/game/position_scoring.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/tree_search.h"

namespace cc {

PositionScoring::PositionScoring()
    : savedLength_(gameLength),
      savedMoveTimeLimit_(moveTimeLimit),
      cursor_(gameRecord + gamePly, 0),
      searchable_(gamePly >= 0 && gamePly + std::ssize(savedPlies_) <= kPlyRecordCapacity) {
  if (!searchable_) return;
  std::copy_n(gameRecord + gamePly, std::size(savedPlies_), savedPlies_);
  initEvaluation();
  clearHashTables();
  prepareSearch(0);
  moveTimeLimit = UINT32_MAX;
}

PositionScoring::~PositionScoring() {
  if (searchable_) std::copy_n(savedPlies_, std::size(savedPlies_), gameRecord + gamePly);
  gameLength = savedLength_;
  moveTimeLimit = savedMoveTimeLimit_;
  // The stop ended these searches only; its reason is the caller's.
  searchControl.abortFlag = 0;
}

std::int32_t PositionScoring::deepenTo(std::int32_t depth) {
  if (!searchable_) return score_;
  for (; depth_ < depth && !searchControl.abortFlag; ++depth_) {
    iterationDepth = depth_ + 1;
    searchPly = 0;
    score_ = alphaBeta(-MATE_SCORE, MATE_SCORE, iterationDepth * kOnePly, 0);
  }
  return score_;
}

bool PositionScoring::stopped() const { return searchControl.abortFlag != 0; }

}  // namespace cc
