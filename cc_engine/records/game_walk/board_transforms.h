// The two transforms of the whole game: exchanging the colours (every piece
// changes side and its rank r becomes 9 - r) and reflecting the board left to
// right. Both rewrite the game's first position and every stored move, then
// replay the stored moves so that their records (captured pieces, keys, move
// texts) describe the new game, and stop at the ply where the game stood.
// A stored move that no longer plays cuts the game there. The evaluation
// set-up recounts the evaluation's counters before the next search.
#pragma once

namespace cc {

// Also flips the side to move and the side that made the game's first move.
void revertColors();

// The side to move is kept.
void mirrorPosition();

// The same on the working position alone, the stored moves, the ply and the
// side that made the game's first move left as they are: for a position
// composed on the board, which no stored move leads to.
void revertColorsOfPosition();
void mirrorPositionAlone();

}  // namespace cc
