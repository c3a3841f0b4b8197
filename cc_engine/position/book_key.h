// The key the opening books file a position under: the hash half of the
// position key, computed from a list of piece squares (a book record's, or
// the working position's mirrored). Nothing is changed.
#pragma once

#include <cstdint>

namespace cc {

// For pieces 1..32 of the working position in order, the mirrored square of
// each piece, 0 for a captured one.
void mirrorPieceSquares(std::uint8_t squares[32]);

// The hash half of the key of the position whose piece i+1 stands on
// squares[i] (0 = not on the board).
std::uint64_t bookKey(const std::uint8_t squares[32]);

}  // namespace cc
