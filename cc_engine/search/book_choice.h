// The books as the driver asks them: book 1 first, then book 2.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// The first book move other than `excluded` that the side to move may play:
// it keeps the movement rule on the working board and makeMove accepts it. 0
// when neither book gives one. The position is left as it was.
Move playableBookMove(Move excluded);

// Whether either book has a move for the working position.
bool booksAnswer();

}  // namespace cc
