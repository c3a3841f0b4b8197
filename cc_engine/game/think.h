// The programs' one way to search: the computer's move, pondering, a position
// of a game analysis, permanent analysis; and the hint's short search.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"
#include "cc_engine/search/search_values.h"

namespace cc {

// Searches the working position in `mode`; `excluded` is a move
// neither the books nor the root list may play (0 for none). In mode 1 a book
// move is played without a search when a book has one. With a game flow
// installed, the step after the search plays and records the result and may
// ask for the next search (pondering, permanent analysis) by calling think
// again: such calls return at once and the outermost think runs them in turn,
// so the stack stays flat however long the game. Without one, bestMove,
// lastSearchScore and stopReason are left for the caller.
void think(ThinkMode mode, Move excluded);

// A one-second search when the engine is idle; the answer goes to ponderMove
// (0 = none). The game's records and the time control are left as they were.
void thinkForHint();

}  // namespace cc
