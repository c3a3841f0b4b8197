// Slides a piece on the main frame's board between two engine squares.
#pragma once

#include "cc_engine/position/types.h"

namespace zm {

// The snapshot already shows the piece on `to`; `underPiece` stays visible
// there until it arrives. Nothing without a main frame.
void slidePieceOnBoard(int piece, cc::Square from, cc::Square to, int underPiece);
// The same, returning once the piece has arrived (the engine's move: its
// sound and the engine's next step come after it).
void slidePieceOnBoardToEnd(int piece, cc::Square from, cc::Square to, int underPiece);

}  // namespace zm
