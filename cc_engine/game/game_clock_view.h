// What the programs read of the game clock: its fields and texts, for painting
// the clock windows and for the time-control settings. It changes only
// through game_clock_commands.h, the time controls of time_controls.h and the
// engine's own steps.
#pragma once

#include "cc_engine/search/chess_clock.h"

namespace cc {

const THorloge& gameClockView();

}  // namespace cc
