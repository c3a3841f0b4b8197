// The game flow's own state between searches and the options the programs
// hand over through engine_options.h, which they read back through
// game_flow_view.h.
#pragma once

#include "cc_engine/game/game_flow_view.h"
#include "cc_engine/position/types.h"

namespace cc {

// The user's move, stored by the board input while a ponder search or the
// permanent analysis runs; the step after the search plays it.
extern Move userMove;

// The options the program hands over.
extern GameFlowOptions gameFlowOptions;

}  // namespace cc
