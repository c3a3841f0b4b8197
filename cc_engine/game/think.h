// The one entry point through which the program searches: the computer's
// move, pondering on the opponent's time, one position of a game analysis and
// permanent analysis; and the short search behind the hint command.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// The engine is idle again: programState 0, the arrow cursor, the toolbars
// told.
void becomeIdle();

// Milliseconds the search of `mode` may spend under the current time control,
// read from the game clock of the side to move. Sets `level` to 128 for a
// ponder search at a fixed depth (it deepens until the ponder move is played).
// `extensions` gets the time extensions counted as already granted: 2 when
// the game left the book a few moves ago and the budget is the larger one
// for that, else 0.
std::uint32_t thinkTimeBudget(std::uint32_t mode, std::int32_t& level,
                              std::int32_t* extensions = nullptr);

// Searches the working position in `mode` (a ThinkMode); `excluded` is a move
// neither the books nor the root list may play (0 for none). In mode 1 a book
// move is played without a search when a book has one. With a game flow
// installed, the step after the search plays and records the result and may
// ask for the next search (pondering, permanent analysis) by calling think
// again: such calls return at once and the outermost think runs them in turn,
// so the stack stays flat however long the game. Without one, bestMove,
// lastSearchScore and stopReason are left for the caller.
void think(std::uint32_t mode, Move excluded);

// Asks for permanent analysis once the searches asked for before it have run,
// when it is switched on by then (pondering may end with it switched on).
// Outside a search it starts at once when it is on.
void analyseAfterwardsIfOn();

// A one-second search when the engine is idle; the answer goes to ponderMove
// (0 = none). The game's records and the time control are left as they were.
void thinkForHint();

}  // namespace cc
