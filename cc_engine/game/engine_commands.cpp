/*
 * Steers the engine by storing values in shared variables; nothing here waits for the search,
 * which unwinds later when it acts on the abort flag.
 */
#include "cc_engine/game/engine_commands.h"

#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/tree_search.h"

namespace cc {

namespace {

void dropUnknownState() {
  // States up to and including StateHint are kept; the comparison relies on the order of the state
  // values.
  if (searchControl.programState > StateHint) searchControl.programState = StateIdle;
}

bool walksTheGame(StopReason reason) {
  return reason == StopTakeBack || reason == StopTakeBackAll || reason == StopReplay || reason == StopReplayAll;
}

}  // namespace

void stopSearch() {
  // stopReason is left as it stands, so a reason given earlier survives this stop.
  searchControl.abortFlag = 1;
  dropUnknownState();
}

void stopSearch(StopReason reason) {
  // The game is walked once the search has unwound; what it pondered on is
  // dropped at once.
  if (walksTheGame(reason)) ponderMove = 0;
  // Stored ahead of the flag that ends the search, because the step after the search reads it.
  searchControl.stopReason = reason;
  searchControl.abortFlag = 1;
  dropUnknownState();
}

void cancelStop() {
  searchControl.stopReason = StopNone;
  searchControl.abortFlag = 0;
}

void setNodePollStep(std::uint32_t nodes) { searchControl.nodePollStep = nodes; }

void handUserMove(Move move) { userMove = move; }

void markIterationLogShown() { iterationLogChanged = 0; }

void setLanguage(std::uint32_t language) { languageIndex = language; }

}  // namespace cc
