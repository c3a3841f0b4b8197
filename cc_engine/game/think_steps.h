// What the search driver shares with the steps after a search, kept from
// the programs: they search through think.h and read the options whole.
#pragma once

#include <cstdint>

#include "cc_engine/search/search_values.h"

namespace cc {

// The engine is idle again: programState StateIdle, the arrow cursor, the
// toolbars told.
void becomeIdle();

// Milliseconds the search of `mode` may spend under the current time control,
// read from the game clock of the side to move. Sets `level` to 128 for a
// ponder search at a fixed depth (it deepens until the ponder move is played).
// `extensions` gets the time extensions counted as already granted: 2 when
// the game left the book a few moves ago and the budget is the larger one
// for that, else 0.
std::uint32_t thinkTimeBudget(ThinkMode mode, std::int32_t& level,
                              std::int32_t* extensions = nullptr);

// Asks for permanent analysis once the searches asked for before it have run,
// when it is switched on by then (pondering may end with it switched on).
// Outside a search it starts at once when it is on.
void analyseAfterwardsIfOn();

}  // namespace cc
