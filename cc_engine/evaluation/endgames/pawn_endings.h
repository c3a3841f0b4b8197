// Endings where neither side has a horse, cannon or chariot and at least one
// pawn is left: hand-made patterns of the advisors' and elephants' fortress
// draws, of forced wins against bare or broken defences, of blocked pawn
// pairs and of lone pawns. A verdict is final; a position that matches no
// pattern is left to the static evaluation.
#pragma once

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

void evalPawnEnding(EndgameResult& result);

// Whether every pawn of S stands beyond the enemy king, on a rank nearer the
// enemy back rank than the king's (also when S has no pawn).
template <Side S>
bool arePawnsPastKing();

inline bool areRedPawnsPastBlackKing() { return arePawnsPastKing<Red>(); }
inline bool areBlackPawnsPastRedKing() { return arePawnsPastKing<Black>(); }

}  // namespace cc
