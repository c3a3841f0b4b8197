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
struct GameFlowOptions {
  std::uint32_t permanentAnalysis = 0;  // analyse after every move
  std::uint32_t saveOnEachMove = 0;     // autosave after each engine move
  // The computer answers either side: "Play on the current position" may
  // hand it red as well as black. Only the no-computer mode clears both.
  std::uint32_t computerPlaysRed = 1;
  std::uint32_t computerPlaysBlack = 1;
  // The "Ponder" option: the opponent's time is used, so the clock budget
  // is larger.
  std::uint32_t ponderEnabled = 0;
};
extern GameFlowOptions gameFlowOptions;

}  // namespace cc
