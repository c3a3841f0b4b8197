/*
 * Forwards the programs' clock commands to the one shared gameClock, passing on the caller's tick
 * count where a time is refreshed or set; setClockTimes gives both sides the same `now`.
 */
#include "cc_engine/game/game_clock_commands.h"

#include "cc_engine/search/game_clock.h"

namespace cc {

void resetClock() { gameClock.reset(); }

void switchClockSide(int side) { gameClock.switchSide(side); }

void refreshClockElapsed(std::uint32_t now) { gameClock.refreshElapsed(now); }

void pauseClock() { gameClock.pause(); }

void resumeClock() { gameClock.resume(); }

void setClockTime(Side side, std::uint32_t ms, std::uint32_t now) { gameClock.setShownTime(side, ms, now); }

void setClockTimes(std::uint32_t redMs, std::uint32_t blackMs, std::uint32_t now) {
  setClockTime(Red, redMs, now);
  setClockTime(Black, blackMs, now);
}

}  // namespace cc
