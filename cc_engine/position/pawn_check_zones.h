// The squares on which a pawn is examined for checks on the enemy king:
// files c to g of the four ranks nearest the enemy's back rank.
#pragma once

#include "cc_engine/position/fixed_tables.h"

namespace cc {

inline constexpr auto blackPawnCheckZone =
    detail::bySquare<std::uint8_t>([](int f, int r) { return f >= 2 && f <= 6 && r <= 3; });
inline constexpr auto redPawnCheckZone =
    detail::bySquare<std::uint8_t>([](int f, int r) { return f >= 2 && f <= 6 && r >= 6; });

}  // namespace cc
