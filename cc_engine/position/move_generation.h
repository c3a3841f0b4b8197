// The generators that fill MovePicker[searchPly] for the side to move. They
// write pseudo-legal moves (makeMove refuses the ones that expose the king)
// from the list's first entry, in an order fixed per piece kind and side that
// the search relies on for its ties, and then store the count.
#pragma once

namespace cc {

// Every move: captures scored victim minus mover plus 10000, quiet moves by
// the history ratio.
void generateAllMoves();
// Captures only, scored victim minus mover.
void generateCaptures();
// Moves to empty squares only, scored by the history ratio.
void generateQuietMoves();

}  // namespace cc
