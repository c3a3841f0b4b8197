// Endings whose verdict follows from the material alone, wherever the pieces
// stand. Each pair behaves identically; the two names say whose material the
// selection saw.
#pragma once

#include "cc_engine/position/score_record.h"

namespace cc {

// A chariot and one pawn against a cannon with both advisors and both
// elephants: drawish, a quarter of the material term kept.
void evalRedChariotPawnVsCannon(EndgameResult& result);
void evalBlackChariotPawnVsCannon(EndgameResult& result);

// A lone cannon with both elephants against a horse and a cannon: only a
// fifth of the material edge counts.
void evalRedCannonVsKnightCannon(EndgameResult& result);
void evalBlackCannonVsKnightCannon(EndgameResult& result);

}  // namespace cc
