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

// The pieces of one side that an enemy piece holds in place, each with the
// pinner findPinner names for it.
struct PinList {
  // Two screens for each cannon, one for each chariot, the king and each horse.
  static constexpr int kCapacity = 9;
  int count = 0;
  // Only the first `count` entries are written.
  PieceIndex pieces[kCapacity];
  PieceIndex pinners[kCapacity];

  // 0 for a piece that is not held.
  PieceIndex pinnerOf(PieceIndex piece) const {
    for (int i = 0; i < count; ++i)
      if (pieces[i] == piece) return pinners[i];
    return 0;
  }
};

// All the pins on `side`'s pieces at once, found from its king outward: for an
// evaluation that asks about many pieces of the same board.
PinList findPins(Side side);

}  // namespace cc
