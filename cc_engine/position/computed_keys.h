// Keys computed from scratch from the piece squares of the working position:
// the position key itself and its left-right mirror.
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

}  // namespace cc
