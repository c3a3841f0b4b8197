// Attacks massed on one wing of the enemy half: attackers against defenders
// there, how open the enemy king is on that wing and what is left of its
// guard, and a few maluses for lonely or badly placed attackers.
#pragma once

#include <cstdint>

namespace cc {

// Adds red's and black's amounts to the two results (which the caller has
// set). The pawn arguments are the record's pawns-in-zone counts, read as zero
// or nonzero. Adds nothing unless a side has 3 major pieces, or 2 with pawns.
void evalZonePressure(std::int32_t& redResult, std::int32_t& blackResult, int redPawnArgument,
                      int blackPawnArgument);

}  // namespace cc
