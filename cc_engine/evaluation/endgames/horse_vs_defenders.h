// A horse with pawns against a side that has only its king, guards and at
// most one pawn: the palaces that hold and the defenders that fall. Written
// once for the side S with the horse; the black-named twin reads the board
// across the river.
#pragma once

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

template <Side S>
void evalHorseVsDefenders(EndgameResult& result);

inline void evalRedKnightVsDefenders(EndgameResult& r) { evalHorseVsDefenders<Red>(r); }
inline void evalBlackKnightVsDefenders(EndgameResult& r) { evalHorseVsDefenders<Black>(r); }

}  // namespace cc
