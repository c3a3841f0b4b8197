// Three or more pawns against a king with advisors and elephants: whether the
// pawns break the palace or the defence holds. Written once for the side S
// with the pawns; the black-named twin reads the board across the river.
#pragma once

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

template <Side S>
void evalPawnsVsDefenders(EndgameResult& result);

inline void evalRedPawnsVsDefenders(EndgameResult& r) { evalPawnsVsDefenders<Red>(r); }
inline void evalBlackPawnsVsDefenders(EndgameResult& r) { evalPawnsVsDefenders<Black>(r); }

}  // namespace cc
