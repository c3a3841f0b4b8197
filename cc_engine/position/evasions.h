// The answers to a check: the quiet moves that may end it, and the picker
// that the quiescence search uses at a node in check.
#pragma once

#include "cc_engine/position/types.h"

namespace cc {

// Replaces moves and moveCount of movePicker[searchPly] with the quiet
// candidates against `checker`: the king's steps, then by the checker's type
// the blocks on a horse's leg, the moves that take away or add a screen of a
// cannon, the interpositions against a chariot, and the moves of the pieces
// that can take part in them. Candidates that leave the king in check are
// listed and refused by makeMove; captures come from the capture stage. Sets
// deferredCount to 0; changes nothing else.
void generateEvasions(PieceIndex checker);

// The next move to search at the current ply while in check: the PV move
// when following it, then the captures best first (not the PV move again),
// then the evasions of the record's checker (all quiet moves when it is 0)
// best first; 0 when none is left, and from then on.
Move nextMoveInCheck();

}  // namespace cc
