// What the quiet-check generator is expected to list, worked out move by move
// from the reference rules: for every quiet move of the side to move, how
// many of the generator's families produce it.
#pragma once

#include <map>

#include "cc_engine/position/types.h"
#include "tests/support/reference_rules.h"

namespace cc::test {

// Move -> number of times the generator lists it. `screens`: whether the
// chariot and cannon screen searches run (searchPly <= iterationDepth).
std::map<Move, int> expectedQuietChecks(const ref::Board& b, Side side, bool screens);

// Pieces strictly between two squares of one line, nearest the smaller square
// number first.
std::vector<Square> squaresBetween(const ref::Board& b, Square x, Square y);

}  // namespace cc::test
