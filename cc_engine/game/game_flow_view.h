// What the programs read of the game flow's options: which sides the computer
// plays, whether it ponders, analyses between moves and saves after each of
// its moves. They change through engine_options.h.
#pragma once

#include <cstdint>

namespace cc {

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

const GameFlowOptions& gameFlowView();

}  // namespace cc
