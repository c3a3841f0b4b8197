/*
 * Switches the engine between its time controls by writing two shared objects: searchSettings,
 * which names the active control, and gameClock, which holds the times. Clock fields and mode are
 * filled in before the clock is reset, so that it starts again from the new values.
 */
#include "cc_engine/game/time_controls.h"

#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"

namespace cc {

void setGameTime(std::uint32_t minutes, std::uint32_t seconds, std::uint32_t increment) {
  gameClock.baseMinutes = minutes;
  gameClock.baseSeconds = seconds;
  gameClock.incrementSeconds = increment;
  gameClock.mode = THorloge::SuddenDeath;
  gameClock.reset();
  searchSettings.timeControlMode = GameTime;
}

void restartGameClock(THorloge::Mode mode) {
  gameClock.mode = mode;
  gameClock.reset();
}

void setFixedDepth(std::int32_t level) {
  searchSettings.timeControlMode = FixedDepth;
  searchSettings.searchLevel = level;
}

void setTimePerMove(std::uint32_t milliseconds) {
  searchSettings.msPerMove = milliseconds;
  searchSettings.timeControlMode = TimePerMove;
  restartGameClock(THorloge::CountUp);
}

void setPeriods(const std::array<std::uint32_t, 9>& periods) {
  // The table fixes the order of the input, three values per period as moves, seconds and flag, so
  // periods[3] lands in period2Moves.
  std::uint32_t* fields[9] = {&gameClock.period1Moves, &gameClock.period1Seconds, &gameClock.period1Flag,
                              &gameClock.period2Moves, &gameClock.period2Seconds, &gameClock.period2Flag,
                              &gameClock.period3Moves, &gameClock.period3Seconds, &gameClock.period3Flag};
  for (std::size_t i = 0; i < periods.size(); ++i) *fields[i] = periods[i];
  restartGameClock(THorloge::Periods);
  searchSettings.timeControlMode = MovesPerPeriod;
}

}  // namespace cc
