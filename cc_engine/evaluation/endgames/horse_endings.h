// Endings where a horse is a side's only major piece, or two horses face one.
// Each evaluator is written once for the side S that has the horse (red in
// the red-named one); the black-named twin reads the board across the river.
#pragma once

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

template <Side S>
void evalHorsePawnsVsBareCannon(EndgameResult& result);
template <Side S>
void evalHorsePawnsVsPawns(EndgameResult& result);
template <Side S>
void evalHorsePawnsVsHorse(EndgameResult& result);
template <Side S>
void evalHorseVsTwoHorses(EndgameResult& result);
template <Side S>
void evalHorsePawnsVsCannonGuards(EndgameResult& result);
template <Side S>
void evalHorseVsCannon(EndgameResult& result);
template <Side S>
void evalHorsePawnVsCannonPawn(EndgameResult& result);
template <Side S>
void evalTwoHorsesVsHorse(EndgameResult& result);

inline void evalRedKnightPawnsVsBareCannon(EndgameResult& r) { evalHorsePawnsVsBareCannon<Red>(r); }
inline void evalBlackKnightPawnsVsBareCannon(EndgameResult& r) { evalHorsePawnsVsBareCannon<Black>(r); }
inline void evalRedKnightPawnsVsPawns(EndgameResult& r) { evalHorsePawnsVsPawns<Red>(r); }
inline void evalBlackKnightPawnsVsPawns(EndgameResult& r) { evalHorsePawnsVsPawns<Black>(r); }
inline void evalRedKnightPawnsVsKnight(EndgameResult& r) { evalHorsePawnsVsHorse<Red>(r); }
inline void evalBlackKnightPawnsVsKnight(EndgameResult& r) { evalHorsePawnsVsHorse<Black>(r); }
inline void evalRedKnightVsTwoKnights(EndgameResult& r) { evalHorseVsTwoHorses<Red>(r); }
inline void evalBlackKnightVsTwoKnights(EndgameResult& r) { evalHorseVsTwoHorses<Black>(r); }
inline void evalRedKnightPawnsVsCannonGuards(EndgameResult& r) { evalHorsePawnsVsCannonGuards<Red>(r); }
inline void evalBlackKnightPawnsVsCannonGuards(EndgameResult& r) { evalHorsePawnsVsCannonGuards<Black>(r); }
inline void evalRedKnightVsCannon(EndgameResult& r) { evalHorseVsCannon<Red>(r); }
inline void evalBlackKnightVsCannon(EndgameResult& r) { evalHorseVsCannon<Black>(r); }
inline void evalRedKnightPawnVsCannonPawn(EndgameResult& r) { evalHorsePawnVsCannonPawn<Red>(r); }
inline void evalBlackKnightPawnVsCannonPawn(EndgameResult& r) { evalHorsePawnVsCannonPawn<Black>(r); }
inline void evalRedTwoKnightsVsKnight(EndgameResult& r) { evalTwoHorsesVsHorse<Red>(r); }
inline void evalBlackTwoKnightsVsKnight(EndgameResult& r) { evalTwoHorsesVsHorse<Black>(r); }

}  // namespace cc
