// The engine's own search, started from the program.
#pragma once

#include <cstdint>
#include <functional>

#include "cc_engine/position/types.h"
#include "cc_engine/search/search_values.h"

namespace zm {

// A search in `mode`, the arrows shown before it forgotten so that the timer
// draws those of the new search. Returns when the search and the steps after
// it have ended.
void startComputerMove(cc::ThinkMode mode, cc::Move excluded);

// What forgets the arrows: the main frame's board installs it while it
// exists; empty, a search starts with no board to tidy.
void setArrowsForgetter(std::function<void()> forget);

}  // namespace zm
