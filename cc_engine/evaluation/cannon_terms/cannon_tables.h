// The square table of the cannon terms given as numbers (the chariot zones
// they read are in pattern_tables.h).
#pragma once

#include <cstdint>

#include "cc_engine/position/tables/square_grid.h"

namespace cc {

// The wings where a horse supports a chariot's crossing on the back rank:
// 2 and 1 on black's left and right wing, 8 and 4 on red's. As played, the
// a9 corner counts for red's horses and the a0 corner does not for black's.
inline constexpr auto horseWingSquare = squareTableFromGrid<std::uint8_t>({{
    {2, 2, 2, 0, 0, 0, 1, 1, 0},  // rank 9
    {2, 2, 2, 0, 0, 0, 1, 1, 1},  // rank 8
    {2, 2, 2, 2, 0, 1, 1, 1, 1},  // rank 7
    {0, 2, 2, 0, 0, 0, 1, 1, 0},  // rank 6
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  // rank 5
    {0, 0, 0, 0, 0, 0, 0, 0, 0},  // rank 4
    {0, 8, 8, 0, 0, 0, 4, 4, 0},  // rank 3
    {8, 8, 8, 8, 0, 4, 4, 4, 4},  // rank 2
    {8, 8, 8, 0, 0, 0, 4, 4, 4},  // rank 1
    {0, 8, 8, 0, 0, 0, 4, 4, 0},  // rank 0
}});

}  // namespace cc
