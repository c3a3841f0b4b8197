/*
 * Hands out the live game clock by const reference, not a copy.
 */
#include "cc_engine/game/game_clock_view.h"

#include "cc_engine/search/game_clock.h"

namespace cc {

const THorloge& gameClockView() { return gameClock; }

}  // namespace cc
