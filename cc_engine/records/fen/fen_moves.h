// A game as one line of text: its first position as FEN, then its moves.
#pragma once

#include <cstddef>
#include <span>

namespace cc {

// The game's first position (FEN letters), then " moves" and the four-letter
// coordinates of every move up to the current ply when there are any. Takes
// the game back and replays it, which rewrites the moves' texts and
// recognises the opening again. The text is cut to fit `out`.
void gameToFenMoves(std::span<char> out);

}  // namespace cc
