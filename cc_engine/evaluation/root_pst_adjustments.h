// Adjustments of pieceSquareTable to the position a search starts from: they
// nudge the typical opening and middle-game plans (free the chariots that the
// own guards shut in, keep horses off the squares behind the palace centre,
// back pawn advances, use the d and f files once an advisor has left). The
// table is built once per search, so each acts at every leaf as a bonus or a
// malus for a piece reaching the square. Each one only adds, so their order
// does not matter; both sides' forms are applied by each call.
#pragma once

namespace cc {

void adjustPstElephantPair();
void adjustPstBlockedSquare();
void adjustPstElephantKnight();
void adjustPstEmptySquares();
void adjustPstGuardedPawnPush();
void adjustPstFacingPawns();
// Only meant for positions where both sides keep at least 4 major pieces; the
// caller decides.
void adjustPstCornerChariots();
void adjustPstChariotDevelopment();

// All eight in their order, the corner chariots only when both sides keep at
// least 4 major pieces.
void adjustPstForRootPosition();

}  // namespace cc
