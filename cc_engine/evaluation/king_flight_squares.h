// Whether a king has room to step out of a check.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// 1 when at least two orthogonal neighbours of the king of S are squares of
// its palace that hold no piece of S nor the enemy king, do not face the enemy
// king on an open file and are not attacked by the enemy; else 0.
template <Side S>
int kingHasFlightSquares();

inline int redKingHasFlightSquares() { return kingHasFlightSquares<Red>(); }
inline int blackKingHasFlightSquares() { return kingHasFlightSquares<Black>(); }

}  // namespace cc
