// Move-ordering history of the search: how often a quiet move caused a cutoff
// against how often it was tried in vain before another one did. The quiet
// move generators read the ratio of the two as their ordering score.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// Indexed [kind of the moving piece][from*172 + to]; kind 0 is never used.
extern std::uint32_t historyGood[kind::Count][kPairTableSize];
// Starts at 1 and only grows, so it can always divide.
extern std::uint32_t historyTried[kind::Count][kPairTableSize];

// Every historyGood entry to 0, every historyTried entry to 1.
void clearHistoryTables();

}  // namespace cc
