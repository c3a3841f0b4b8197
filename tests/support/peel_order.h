// The order in which a detector names pieces: ask it, take the piece it names
// off the board, and ask again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/support/positions.h"

namespace cc::test {

// Places `pieces` (red to move, see placeNamed) and peels until the detector
// names none: the answers must be exactly `expected` and then 0. A king it
// names is peeled like any piece.
void expectPeelOrder(NamedPlacement pieces, const std::function<PieceIndex()>& detector,
                     const std::vector<PieceIndex>& expected, const std::string& what);

}  // namespace cc::test
