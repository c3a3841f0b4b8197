// A line of the search (the engine's expected moves) as the thinking window
// prints it, in the notation the user chose.
#pragma once

#include <span>

#include "cc_engine/position/types.h"

namespace cc {

// Appends the texts of `count` moves of `moves` to the zero-terminated text in
// `out` (cut to fit); `clear` non-zero empties `out` first. Piece names are
// read from the game position (the one the user sees), after the ponder move
// while the engine ponders, never from the position a running search holds.
void pvToText(int count, const Move* moves, std::span<char> out, int clear);

// The text of one move on its own, as the thinking window's current-move
// field and its ponder mark show it: the piece notations with "." for a move
// along a rank (AXF too), the coordinates with "-" whether the move takes or
// not. Read on the game position, after the ponder move when
// `afterPonderMove` is non-zero (a root move while the engine ponders), on the
// game position itself otherwise (the ponder move).
void gameMoveText(Move move, int afterPonderMove, std::span<char> out);

// The moves of one line of the search's iteration log, appended to `out` as
// the thinking window prints them after the line's own text: " (ponder
// move) " first for a line of a ponder search, then the line. Every text is
// made on the position the search started from, not on the game as it stands
// now: a line written again (in another notation, say) names the same moves.
void logLineMovesText(int count, const Move* moves, std::span<char> out);

}  // namespace cc
