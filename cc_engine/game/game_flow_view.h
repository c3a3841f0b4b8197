// What the programs read of the game flow's options: which sides the computer
// plays, whether it ponders, analyses between moves and saves after each of
// its moves. They change through engine_options.h.
#pragma once

#include <cstdint>

namespace cc {

struct GameFlowOptions {
  bool permanentAnalysis = false;  // analyse after every move
  bool saveOnEachMove = false;     // autosave after each engine move
  // The computer answers either side: "Play on the current position" may
  // hand it red as well as black. Only the no-computer mode clears both.
  bool computerPlaysRed = true;
  bool computerPlaysBlack = true;
  // The "Ponder" option: the opponent's time is used, so the clock budget
  // is larger.
  bool ponderEnabled = false;
};

const GameFlowOptions& gameFlowView();

}  // namespace cc
