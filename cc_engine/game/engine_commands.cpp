#include "cc_engine/game/engine_commands.h"

#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/game_walk.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/tree_search.h"

namespace cc {

void stopSearch() { abortFlag = 1; }

void stopSearch(std::uint32_t reason) {
  stopReason = reason;
  abortFlag = 1;
}

void clearStop() { abortFlag = 0; }

void cancelStop() {
  stopReason = StopNone;
  abortFlag = 0;
}

void setNodePollStep(std::uint32_t nodes) { nodePollStep = nodes; }

void forgetPonderMove() { ponderMove = 0; }

bool prepareToPonderOn(Move move) {
  ponderMove = 0;
  if (move == 0 || recordGameMove(move) == 0) return false;
  ponderMove = move;
  return true;
}

void handUserMove(Move move) { userMove = move; }

void markIterationLogShown() { iterationLogChanged = 0; }

void dropUnknownState() {
  if (programState > kHintState) programState = kIdle;
}

void resetSearchPly() { searchPly = 0; }

void setMoveTimeLimit(std::uint32_t milliseconds) { moveTimeLimit = milliseconds; }

std::int32_t searchIteration(std::int32_t depth) {
  iterationDepth = depth;
  searchPly = 0;
  return alphaBeta(-MATE_SCORE, MATE_SCORE, depth * kOnePly, 0);
}

void restoreGameAfterSearch(std::int32_t length) {
  gameLength = length;
  searchPly = 0;
  plyRecordBase = gameRecord + gamePly;
}

}  // namespace cc
