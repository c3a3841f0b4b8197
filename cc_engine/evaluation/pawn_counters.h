// The pawn counters of the endgame knowledge: pawns still to pass a rank, and
// pawns not yet on the enemy back rank.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// Pawns of S whose pawn rank exceeds n, less one for each file where a pawn of
// S is held back; 0 at once when S has no pawn. Can be 0 or negative.
template <Side S>
int countPawnsAbove(int n);
// Pawns of S on the board whose pawn rank exceeds 1.
template <Side S>
int countPawnsNotOnLastRank();

inline int countRedPawnsAbove(int n) { return countPawnsAbove<Red>(n); }
inline int countBlackPawnsAbove(int n) { return countPawnsAbove<Black>(n); }
inline int countRedPawnsNotOnLastRank() { return countPawnsNotOnLastRank<Red>(); }
inline int countBlackPawnsNotOnLastRank() { return countPawnsNotOnLastRank<Black>(); }

}  // namespace cc
