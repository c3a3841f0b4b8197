// The step every game-file reader takes for each move it finds.
#pragma once

#include <string_view>

#include "cc_engine/position/types.h"

namespace cc {

// Plays `move` as the next ply of the game being read, which stands at its
// last move: the squares are checked before anything looks at the board,
// then the movement rule and makeMove. A played move gets its four texts,
// score and depth 0 and the opening recognition; true when played. A refused
// move leaves the game and the record as they were.
bool playReadMove(Move move);

// Whether the game being read holds as many plies as a game may: its next
// move is refused for want of room, and the game is cut there, whole so far.
bool readGameIsFull();

// Logs why the game read ends before its next move: `format` names the file
// kind ("PGN"), `text` is the refused move as the file wrote it; or that the
// game is cut because it holds as many plies as a game may.
void logRefusedMove(std::string_view format, std::string_view text);

}  // namespace cc
