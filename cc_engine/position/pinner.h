// Which enemy piece keeps a piece in place by threatening its own king
// through it?
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// For a piece of either side: the enemy cannon (two pieces between it and the
// king, the piece one of them), chariot (the piece alone between) or king
// (facing along the file, the piece alone between) on the king's column, then
// cannon or chariot on its row, then the horse whose leg toward the king the
// piece is. Pieces are tried in that order, lower index first; 0 when none,
// and for an index outside 1..32.
PieceIndex findPinner(PieceIndex piece);

}  // namespace cc
