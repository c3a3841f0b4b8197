// The value of each piece on each square for the current search, from the
// piece's own side: its value in this position, its base-table entry and the
// pattern adjustments of the evaluation set-up, which alone fills it.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// Squares run up to a0 = 0xAB, so 176 columns cover every playing square.
constexpr int kPieceSquareColumns = 176;

extern std::int32_t pieceSquareTable[kPieceSlots][kPieceSquareColumns];

}  // namespace cc
