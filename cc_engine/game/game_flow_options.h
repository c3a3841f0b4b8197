// The game flow's own state between searches and the options the programs
// hand over through engine_options.h, which they read back through
// game_flow_view.h.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// The user's move, stored by the board input while a ponder search or the
// permanent analysis runs; the step after the search plays it.
extern Move userMove;

// Options the program hands over.
extern std::uint32_t permanentAnalysis;  // analyse after every move
extern std::uint32_t saveOnEachMove;     // autosave after each engine move
extern std::uint32_t computerPlaysRed;
extern std::uint32_t computerPlaysBlack;

// The "Ponder" option: the opponent's time is used, so the clock budget is
// larger.
extern std::uint32_t ponderEnabled;

}  // namespace cc
