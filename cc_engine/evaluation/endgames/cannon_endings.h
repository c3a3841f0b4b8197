// Endings decided by a cannon: a lone cannon against cannon and pawns, cannon
// and pawns against a cannon, two cannons against one, pawns against a
// cannon, and a cannon against a side without major pieces. Each evaluator is
// written once for the side S named first (red in the red-named one); the
// black-named twin reads the board across the river.
#pragma once

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

template <Side S>
void evalBareCannonVsCannonPawns(EndgameResult& result);
template <Side S>
void evalCannonPawnsVsCannon(EndgameResult& result);
template <Side S>
void evalTwoCannonsVsBareCannon(EndgameResult& result);
template <Side S>
void evalPawnsVsCannon(EndgameResult& result);
template <Side S>
void evalCannonVsPawns(EndgameResult& result);
template <Side S>
void evalCannonVsDefenders(EndgameResult& result);

inline void evalRedBareCannonVsCannonPawns(EndgameResult& r) { evalBareCannonVsCannonPawns<Red>(r); }
inline void evalBlackBareCannonVsCannonPawns(EndgameResult& r) { evalBareCannonVsCannonPawns<Black>(r); }
inline void evalRedCannonPawnsVsCannon(EndgameResult& r) { evalCannonPawnsVsCannon<Red>(r); }
inline void evalBlackCannonPawnsVsCannon(EndgameResult& r) { evalCannonPawnsVsCannon<Black>(r); }
inline void evalRedTwoCannonsVsBareCannon(EndgameResult& r) { evalTwoCannonsVsBareCannon<Red>(r); }
inline void evalBlackTwoCannonsVsBareCannon(EndgameResult& r) { evalTwoCannonsVsBareCannon<Black>(r); }
inline void evalRedPawnsVsCannon(EndgameResult& r) { evalPawnsVsCannon<Red>(r); }
inline void evalBlackPawnsVsCannon(EndgameResult& r) { evalPawnsVsCannon<Black>(r); }
inline void evalRedCannonVsPawns(EndgameResult& r) { evalCannonVsPawns<Red>(r); }
inline void evalBlackCannonVsPawns(EndgameResult& r) { evalCannonVsPawns<Black>(r); }
inline void evalRedCannonVsDefenders(EndgameResult& r) { evalCannonVsDefenders<Red>(r); }
inline void evalBlackCannonVsDefenders(EndgameResult& r) { evalCannonVsDefenders<Black>(r); }

}  // namespace cc
