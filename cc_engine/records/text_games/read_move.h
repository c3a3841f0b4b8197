// The step every game-file reader takes for each move it finds.
#pragma once

#include <string_view>

#include "cc_engine/position/types.h"

namespace cc {

// What became of a move read from a file.
enum class ReadMove {
  Played,
  BreaksTheRules,  // no move of its piece (validateUserMove), or no room left
  Unplayable,      // the move maker refused it: own king in check, kings facing
};

// Plays `move` as the next ply of the game being read, which stands at its
// last move: the squares are checked before anything looks at the board,
// then the movement rule and makeMove. A played move gets its four texts,
// score and depth 0 and the opening recognition. A refused move leaves the
// game and the record as they were.
ReadMove tryReadMove(Move move);
inline bool playReadMove(Move move) { return tryReadMove(move) == ReadMove::Played; }

// Whether the game being read holds as many plies as a game may: its next
// move is refused for want of room, and the game is cut there, whole so far.
bool readGameIsFull();

// Logs that the game read refuses its next move: `format` names the file
// kind ("PGN"), `text` is the move as the file wrote it, `consequence` what
// the reader does about it; or that the game is cut because it holds as many
// plies as a game may (the last move read is `moveNumber`, as for logGameCut).
void logRefusedMove(std::string_view format, std::string_view text,
                    std::string_view consequence = "the game ends before it", int moveNumber = 0);

// Logs that the game read is cut after its last move: `format` names the
// file kind, `why` says where the cut fell, `moveNumber` the last move read
// as the file numbers it (0: as the usual numbering gives it, a pair of
// plies a move).
void logGameCut(std::string_view format, std::string_view why, int moveNumber = 0);

// The move number of the game's last ply in the usual numbering.
int lastMoveNumber();

}  // namespace cc
