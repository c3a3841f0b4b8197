// Keys computed from scratch from the piece squares of the working position:
// the position key itself, its left-right mirror and the book key.
#pragma once

#include <cstdint>

#include "cc_engine/position/keys/position_key.h"

namespace cc {

// Sets positionKey from posPiece; used after every set-up that does not go
// through makeMove.
void computePositionKey();

// The two halves of the key of the left-right mirrored position; positionKey
// is not touched.
void computeMirroredKey(std::uint64_t& hash, std::uint64_t& lock);

// For pieces 1..32 in order, the mirrored square of each piece, 0 for a
// captured one.
void mirrorPieceSquares(std::uint8_t squares[32]);

// The hash half of the key of the position whose piece i+1 stands on
// squares[i] (0 = not on the board).
std::uint64_t bookKey(const std::uint8_t squares[32]);

}  // namespace cc
