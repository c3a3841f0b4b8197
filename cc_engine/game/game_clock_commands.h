// The game clock's commands the programs give: a move charged to it, the
// refresh, pausing and the times the user sets (time controls: time_controls.h).
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// Restarts the clock under its current mode and fields; no side runs.
void resetClock();

// A move has been made and `side` is to move now.
void switchClockSide(int side);

// The running turn's elapsed time up to the tick count `now`, unless paused.
void refreshClockElapsed(std::uint32_t now);

// Both do nothing when the clock already is in that state.
void pauseClock();
void resumeClock();

// The side's clock shows `ms` at the tick count `now` and goes on from there,
// paused or running.
void setClockTime(Side side, std::uint32_t ms, std::uint32_t now);
// Both sides' times, red first, each as setClockTime sets it.
void setClockTimes(std::uint32_t redMs, std::uint32_t blackMs, std::uint32_t now);

}  // namespace cc
