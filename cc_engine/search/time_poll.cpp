#include "cc_engine/search/time_poll.h"

#include "cc_engine/engine_host.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/position/keys/search_state.h"

namespace cc {

void checkTime() {
  const std::uint32_t now = host().tickCount();
  gameClock.refreshElapsed(now);

  // The first iteration always completes, so that there is a move to play.
  if (iterationDepth > 1) {
    const std::uint32_t spent = now - searchStartTick;  // wraps with the tick count
    const SearchSettings& settings = searchSettings;
    if (settings.timeControlMode == TimePerMove && spent > moveTimeLimit) searchControl.abortFlag = 1;
    if (searchControl.programState == StateComputerMove &&
        (settings.timeControlMode == GameTime || settings.timeControlMode == MovesPerPeriod) && spent > timeBudget)
      searchControl.abortFlag = 1;
    if (settings.timeControlMode == FixedDepth && searchControl.programState == StateComputerMove &&
        settings.searchLevel > 0 && settings.searchLevel < iterationDepth)
      searchControl.abortFlag = 1;
  }

  pumpMessages();
}

}  // namespace cc
