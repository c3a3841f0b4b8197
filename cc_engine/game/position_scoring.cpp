#include "cc_engine/game/position_scoring.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/tree_search.h"

namespace cc {

struct PositionScoring::Kept {
  // The search writes its plies, and its exchanges theirs, behind the
  // game's ply: a game saved part-way keeps the rest of its moves there.
  PlyRecord plies[kSearchPlies + kExchangePlies];
  std::int32_t length = gameLength;
  std::uint32_t timeLimit = moveTimeLimit;
  // The searches start on the game's ply; the cursor goes back where it was.
  ScopedPlyCursor cursor{gameRecord + gamePly, 0};
};

PositionScoring::PositionScoring()
    : kept_(std::make_unique<Kept>()),
      searchable_(gamePly >= 0 && gamePly + std::ssize(kept_->plies) <= kPlyRecordCapacity) {
  if (!searchable_) return;
  std::copy_n(gameRecord + gamePly, std::size(kept_->plies), kept_->plies);
  initEvaluation();
  clearHashTables();
  prepareSearch(0);
  moveTimeLimit = UINT32_MAX;
}

PositionScoring::~PositionScoring() {
  if (searchable_) std::copy_n(kept_->plies, std::size(kept_->plies), gameRecord + gamePly);
  gameLength = kept_->length;
  moveTimeLimit = kept_->timeLimit;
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
