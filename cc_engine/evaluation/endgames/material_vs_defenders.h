// Any horses, cannons and chariots against a side left with its king, its
// guards and at most one pawn: which material wins, by how much, and which
// palaces still hold. Written once for the side S with the major pieces; the
// black-named twin reads the board across the river.
#pragma once

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

template <Side S>
void evalVsDefenders(EndgameResult& result);
// The defender's only guard is one advisor and S has an elephant: the pawn
// pushes that break such a palace. No verdict (kind EG_NO_VERDICT) otherwise.
template <Side S>
void evalVsSingleDefender(EndgameResult& result);

inline void evalRedVsDefenders(EndgameResult& r) { evalVsDefenders<Red>(r); }
inline void evalBlackVsDefenders(EndgameResult& r) { evalVsDefenders<Black>(r); }
inline void evalRedVsSingleDefender(EndgameResult& r) { evalVsSingleDefender<Red>(r); }
inline void evalBlackVsSingleDefender(EndgameResult& r) { evalVsSingleDefender<Black>(r); }

}  // namespace cc
