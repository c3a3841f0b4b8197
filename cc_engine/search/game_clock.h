// The program's one chess clock, which the search reads for its time and the
// game's steps switch, pause and set.
#pragma once

#include "cc_engine/search/chess_clock.h"

namespace cc {

extern THorloge gameClock;

}  // namespace cc
