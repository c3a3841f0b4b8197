/*
 * Gives programs a read-only window on the running search by binding const references once to the
 * engine's own variables, so a read through the view sees the value of that moment.
 */
#include "cc_engine/game/search_view.h"

#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"

namespace cc {

namespace {

// Each referenced variable must have its member's own type: a const reference would otherwise bind
// to a converted temporary and stop following the search.
constinit const SearchView view{
    .state = searchControl.programState,
    .stopReason = searchControl.stopReason,
    .ponderMove = ponderMove,
    .bestMove = bestMove,
    .bestReply = bestReply,
    .iterationDepth = iterationDepth,
    .rootMoveCount = rootMoveCount,
    .currentRootMove = currentRootMove,
    .currentRootIndex = currentRootIndex,
    .nodeCount = nodeCount,
    .nodeWrapCount = nodeWrapCount,
    .startTick = searchStartTick,
    .timeBudget = timeBudget,
    .timeControlMode = searchSettings.timeControlMode,
    .searchLevel = searchSettings.searchLevel,
    .msPerMove = searchSettings.msPerMove,
    .iterationLog = iterationLog,
    .iterationCount = iterationCount,
    .iterationLogChanged = iterationLogChanged,
};

}  // namespace

const SearchView& searchView() { return view; }

}  // namespace cc
