// Games in XQN text: PGN-like tag lines, then one numbered move pair a line,
// in coordinates ("h2-e2", ranks from 0 or from 1) or in Chinese (GBK, or a
// UTF-8 file). Read only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "cc_engine/position/types.h"

namespace cc {

enum XqnReadResult : int {
  XqnReadOk = 0,
  XqnReadFirstMoveUnplayable = 1,   // the move maker refused a line's first move: reading stopped
  XqnReadSecondMoveUnplayable = 2,  // the same for a line's second move
  XqnReadCannotOpen = 3,
  XqnReadBadEncoding = 4,
  XqnReadMovesSkipped = 5,  // passing over moves that break the movement rules (logged)
  XqnReadStopped = 6,       // stopped where the file's numbering left the game's moves (logged)
};

// Replaces the current game by the file's: players and date (in pinyin when
// the name table knows them), result and moves, standing at the last move. A
// file that cannot be opened or decoded leaves the game alone. A move that
// breaks the movement rules is logged and passed over, and so are the moves
// after it up to a line whose number finds the game's place again (none:
// reading stops there, logged); one the move maker refuses ends the game
// before it, logged. A line whose number is not the game's next move stops
// the reading too.
XqnReadResult readXqnGame(const std::filesystem::path& path, std::uint32_t full);

// The moves of a move line, found but not played: one, or two when the line
// holds a second. Coordinates count ranks from 1 with `ranksFromOne`. Chinese
// moves are tried on the board as they are read (the first is played for the
// second to be read, then both are taken back); a first one the board
// refuses is read as coordinates instead, a second one is left out. `count`
// is 0 for a line of nothing but a move number.
struct XqnMovePair {
  int count = 0;
  Move first = 0;
  Move second = 0;
};
XqnMovePair parseXqnMovePair(std::string_view line, bool ranksFromOne);

}  // namespace cc
