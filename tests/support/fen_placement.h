// The board part of a FEN text as a placement, for test programs that do not
// link the game records. Pieces take their indices as the program's reader
// gives them: in reading order (a9 .. i0), the first free index of the kind.
#pragma once

#include "tests/support/positions.h"

namespace cc::test {

struct FenPosition {
  Placement pieces;
  Side toMove = Red;
};

// Aborts the test program on a letter that is no piece or a kind overfull.
FenPosition fenPosition(const char* text);

}  // namespace cc::test
