// The verdicts of the endgame knowledge, written into an EndgameResult from
// the side to move's view. Every division truncates toward zero.
#pragma once

#include <cstdint>

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

// Drawish, kind 1: pieceSquareScore / divisor from the mover's view plus the
// mover's contempt.
void setDrawishResult(EndgameResult& result, std::int32_t divisor);
void setDrawishResultSixth(EndgameResult& result);
// The endgame evaluator for positions where neither side has a horse, cannon,
// chariot or pawn.
void evalDefendersOnly(EndgameResult& result);

// Verdicts stated for side S: kind 2 when S is to move, 4 otherwise. The named
// side's contempt is used unchanged whichever side is to move.
template <Side S>
void setDrawFor(EndgameResult& result);
template <Side S>
void setDrawForPlus(EndgameResult& result, std::int32_t value);
template <Side S>
void setWinFor(EndgameResult& result, std::int32_t value);

inline void setDrawForRed(EndgameResult& r) { setDrawFor<Red>(r); }
inline void setDrawForBlack(EndgameResult& r) { setDrawFor<Black>(r); }
inline void setDrawForRedPlus(EndgameResult& r, std::int32_t v) { setDrawForPlus<Red>(r, v); }
inline void setDrawForBlackPlus(EndgameResult& r, std::int32_t v) { setDrawForPlus<Black>(r, v); }
inline void setWinForRed(EndgameResult& r, std::int32_t v) { setWinFor<Red>(r, v); }
inline void setWinForBlack(EndgameResult& r, std::int32_t v) { setWinFor<Black>(r, v); }

}  // namespace cc
