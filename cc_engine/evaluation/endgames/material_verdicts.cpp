/*
 * Writes fixed verdicts without looking at the board: both functions of a pair store the same
 * drawish or reduced-material result for their ending.
 */
#include "cc_engine/evaluation/endgames/material_verdicts.h"

#include "cc_engine/evaluation/endgame_setters.h"

namespace cc {

void evalRedChariotPawnVsCannon(EndgameResult& result) { setDrawishResult(result, 4); }
void evalBlackChariotPawnVsCannon(EndgameResult& result) { setDrawishResult(result, 4); }

void evalRedCannonVsKnightCannon(EndgameResult& result) { result = {0, EG_MATERIAL_CUT}; }
void evalBlackCannonVsKnightCannon(EndgameResult& result) { result = {0, EG_MATERIAL_CUT}; }

}  // namespace cc
