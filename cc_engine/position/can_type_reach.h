// Whether a piece of a given type standing on a square would attack another
// square by its rule; the repetition test asks whether a piece keeps
// attacking another.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// By the type of `piece` (kings and anything else give 0): pawn and advisor
// steps for the side of the piece standing on `from`, elephant and horse steps
// with an empty eye or leg, the cannon's capture over exactly one screen (not
// its slide), the chariot's clear line. Squares that are not playing squares
// give 0.
int canTypeReach(PieceIndex piece, Square from, Square to);

}  // namespace cc
