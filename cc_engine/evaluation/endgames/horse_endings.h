// Endings where a horse is a side's only major piece, or two horses face one.
// Each evaluator is written once for the side S that has the horse (red in
// the red-named one); the black-named twin reads the board across the river.
#pragma once

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

template <Side S>
void evalKnightPawnsVsBareCannon(EndgameResult& result);
template <Side S>
void evalKnightPawnsVsPawns(EndgameResult& result);
template <Side S>
void evalKnightPawnsVsKnight(EndgameResult& result);
template <Side S>
void evalKnightVsTwoKnights(EndgameResult& result);
template <Side S>
void evalKnightPawnsVsCannonGuards(EndgameResult& result);
template <Side S>
void evalKnightVsCannon(EndgameResult& result);
template <Side S>
void evalKnightPawnVsCannonPawn(EndgameResult& result);
template <Side S>
void evalTwoKnightsVsKnight(EndgameResult& result);

inline void evalRedKnightPawnsVsBareCannon(EndgameResult& r) { evalKnightPawnsVsBareCannon<Red>(r); }
inline void evalBlackKnightPawnsVsBareCannon(EndgameResult& r) { evalKnightPawnsVsBareCannon<Black>(r); }
inline void evalRedKnightPawnsVsPawns(EndgameResult& r) { evalKnightPawnsVsPawns<Red>(r); }
inline void evalBlackKnightPawnsVsPawns(EndgameResult& r) { evalKnightPawnsVsPawns<Black>(r); }
inline void evalRedKnightPawnsVsKnight(EndgameResult& r) { evalKnightPawnsVsKnight<Red>(r); }
inline void evalBlackKnightPawnsVsKnight(EndgameResult& r) { evalKnightPawnsVsKnight<Black>(r); }
inline void evalRedKnightVsTwoKnights(EndgameResult& r) { evalKnightVsTwoKnights<Red>(r); }
inline void evalBlackKnightVsTwoKnights(EndgameResult& r) { evalKnightVsTwoKnights<Black>(r); }
inline void evalRedKnightPawnsVsCannonGuards(EndgameResult& r) { evalKnightPawnsVsCannonGuards<Red>(r); }
inline void evalBlackKnightPawnsVsCannonGuards(EndgameResult& r) { evalKnightPawnsVsCannonGuards<Black>(r); }
inline void evalRedKnightVsCannon(EndgameResult& r) { evalKnightVsCannon<Red>(r); }
inline void evalBlackKnightVsCannon(EndgameResult& r) { evalKnightVsCannon<Black>(r); }
inline void evalRedKnightPawnVsCannonPawn(EndgameResult& r) { evalKnightPawnVsCannonPawn<Red>(r); }
inline void evalBlackKnightPawnVsCannonPawn(EndgameResult& r) { evalKnightPawnVsCannonPawn<Black>(r); }
inline void evalRedTwoKnightsVsKnight(EndgameResult& r) { evalTwoKnightsVsKnight<Red>(r); }
inline void evalBlackTwoKnightsVsKnight(EndgameResult& r) { evalTwoKnightsVsKnight<Black>(r); }

}  // namespace cc
