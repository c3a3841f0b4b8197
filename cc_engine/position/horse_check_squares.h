// From which squares could a horse reach a target (a king) in its next move?
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// Sets both entries to 0, then, for each two-step route from the horse's
// square to `target` whose two legs are empty, puts the route's middle square
// into out[0] (route 1) or out[1] (route 2). Whether the horse may stand on
// that middle square is left to the caller.
void horseCheckSquares(PieceIndex horse, std::int32_t out[2], Square target);

}  // namespace cc
