// The pieces standing strictly between two squares of one file or one rank,
// taken from the end with the smaller square number: the cannon screens and
// chariot blockers that the move finders, the check generator and the
// evaluation ask about.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// The piece nearest the smaller-numbered square among those strictly between
// a and b on their shared file or rank; 0 when there is none, when the two
// share no line or when either is not a playing square.
PieceIndex firstPieceBetween(Square a, Square b);

// The first two such pieces, in the same order; each 0 when there are fewer.
void twoPiecesBetween(Square a, Square b, PieceIndex& first, PieceIndex& second);

}  // namespace cc
