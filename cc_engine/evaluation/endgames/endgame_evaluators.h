// The endgame evaluators for specific material. Each one looks at the working
// position, writes its verdict into the result (kind EG_NO_VERDICT when it has
// none) and changes nothing else. Red- and black-named evaluators are twins:
// the same knowledge with the colours exchanged.
#pragma once

#include "cc_engine/position/score_record.h"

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

// A chariot and a cannon or a horse against a lone chariot.
void evalRedChariotCannonVsBareChariot(EndgameResult& result);
void evalBlackChariotCannonVsBareChariot(EndgameResult& result);
void evalRedChariotCannonVsChariot(EndgameResult& result);
void evalBlackChariotCannonVsChariot(EndgameResult& result);
void evalRedChariotKnightVsChariot(EndgameResult& result);
void evalBlackChariotKnightVsChariot(EndgameResult& result);

// Two or more pawns and guards, without a major piece, against a lone chariot.
void evalRedPawnsVsChariot(EndgameResult& result);
void evalBlackPawnsVsChariot(EndgameResult& result);

// One chariot as each side's only major piece, with any guards and pawns.
void evalChariotVsChariot(EndgameResult& result);

}  // namespace cc
