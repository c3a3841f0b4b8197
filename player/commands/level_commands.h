// The "Level" popup: fixed search levels, fixed times per move, game times,
// and the custom sheet whose values are applied by the same step as its
// Apply button.
#pragma once

#include <cstdint>

#include "player/sheets/level_timing.h"

namespace zm {

class CMainWindow;

// Time per move: the clock only counts up and starts again.
void setTimePerMoveMode(std::uint32_t milliseconds);

// The sheet's values become the engine's time control; nothing for no data.
// A mode outside 1..4 only sets the exact-time switch.
void applyLevelDialog(const TimingPageData* data);

// Whether the level items may be used now: not while a game is analysed.
bool levelCommandsEnabled();

}  // namespace zm
