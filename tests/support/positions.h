// Setting up working positions for tests.
#pragma once

#include <initializer_list>
#include <utility>

#include "cc_engine/position/types.h"

namespace cc::test {

// "e0" -> 0x6B. Aborts the test program on a malformed name.
Square sq(const char* name);

// The start position, red to move, empty game, board tables built.
void setStartPosition();

// Only the listed pieces (piece index, square name), `toMove` to move, empty
// game, board tables built and counters recounted.
void setPosition(std::initializer_list<std::pair<PieceIndex, const char*>> pieces, Side toMove);

}  // namespace cc::test
