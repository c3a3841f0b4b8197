// Leaf counts of the legal move tree: the generators' pseudo-legal moves,
// less those that makeMove refuses. Public counts for known positions make
// this a check of generation and move making together, and a speed figure.
#pragma once

#include <cstdint>

#include "cc_engine/position/game_record.h"

namespace cc {

// Deepest tree that the per-ply records can hold.
constexpr int kMaxPerftDepth = kSearchPlies;

// Leaves of the tree `depth` plies deep from the working position (1 for
// depth 0). Leaves the position as it found it.
std::uint64_t perft(int depth);

}  // namespace cc
