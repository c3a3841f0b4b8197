/*
 * Defines the search's shared globals; prepareSearch zeroes the three node counters and stamps
 * searchStartTick.
 */
#include "cc_engine/search/engine_state.h"

namespace cc {

SearchControl searchControl;

std::uint32_t nodeCount = 0;
std::uint32_t nodeWrapCount = 0;
std::uint32_t nodePollMark = 0;

std::uint32_t searchStartTick = 0;
std::uint32_t timeBudget = 0;
std::uint32_t moveTimeLimit = 0;

SearchSettings searchSettings;

}  // namespace cc
