// The time controls as the programs choose them: a fixed depth, a time per
// move, game time or tournament periods, each setting the game clock going.
#pragma once

#include <array>
#include <cstdint>

#include "cc_engine/search/chess_clock.h"

namespace cc {

// Sudden death with an increment on the game clock: each side gets the base
// time, no side runs, and the engine plays under game time.
void setGameTime(std::uint32_t minutes, std::uint32_t seconds, std::uint32_t increment);

// The game clock restarts in `mode`; no side runs.
void restartGameClock(THorloge::Mode mode);

// A fixed depth of `level` plies (127 without a limit); the clock is left as
// it is.
void setFixedDepth(std::int32_t level);
// `milliseconds` for each move; the clock counts up again from 0.
void setTimePerMove(std::uint32_t milliseconds);
// Tournament periods: the moves, seconds and started flag of the first, the
// second and every later period; the clock starts again in the first.
void setPeriods(const std::array<std::uint32_t, 9>& periods);

}  // namespace cc
