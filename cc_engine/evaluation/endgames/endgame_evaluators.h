// The endgame evaluators for specific material. Each one looks at the working
// position, writes its verdict into the result (kind EG_NO_VERDICT when it has
// none) and changes nothing else. Red- and black-named evaluators are twins:
// the same knowledge with the colours exchanged.
#pragma once

#include "cc_engine/evaluation/score_record.h"

namespace cc {

// ---- chariot endings -------------------------------------------------------

// A chariot (and at most one more major) with its guards against two chariots.
void evalRedChariotVsTwoChariots(EndgameResult& result);
void evalBlackChariotVsTwoChariots(EndgameResult& result);

// A lone chariot against a lone horse or cannon, or two cannons against a
// lone chariot.
void evalRedChariotVsCannon(EndgameResult& result);
void evalBlackChariotVsCannon(EndgameResult& result);
void evalRedChariotVsCannonElephants(EndgameResult& result);
void evalBlackChariotVsCannonElephants(EndgameResult& result);
void evalRedChariotVsKnight(EndgameResult& result);
void evalBlackChariotVsKnight(EndgameResult& result);
void evalRedChariotVsKnightGuards(EndgameResult& result);
void evalBlackChariotVsKnightGuards(EndgameResult& result);
void evalRedTwoCannonsVsChariot(EndgameResult& result);
void evalBlackTwoCannonsVsChariot(EndgameResult& result);

// A lone chariot without guards or pawns against a chariot and pawns.
void evalRedBareChariotVsChariotPawns(EndgameResult& result);
void evalBlackBareChariotVsChariotPawns(EndgameResult& result);

}  // namespace cc
