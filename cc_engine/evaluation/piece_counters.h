// Small counts over the chariots and pawns that the evaluation terms share.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// The chariot an evaluation term looks at first: the side's first chariot when
// it is on the board, else the second one, whether or not that one is.
PieceIndex firstRedChariot();
PieceIndex firstBlackChariot();

// Red pawns on rank 8, in front of black's back rank.
int countRedPawnsOnRank8();

// Black pawns whose square has the low nibble n (10 for rank 1, 3 for rank 8).
int countBlackPawnsOnRank(int n);

}  // namespace cc
