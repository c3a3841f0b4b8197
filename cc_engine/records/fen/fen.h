// Positions as one line of FEN text: the ten ranks from black's back rank down
// to red's, then the side to move. The reader (fen_read.h) and the game as its
// first position and its moves (fen_moves.h) have their own headers: both
// change the working position.
#pragma once

#include <cstdint>
#include <span>

#include "cc_engine/position/fixed_tables.h"  // mirrorMove
#include "cc_engine/position/types.h"

namespace cc {

enum LetterSet : int {
  CcLetters = 0,   // K A B N R C P, red to move "r"
  FenLetters = 1,  // K A E H R C P, red to move "w"
};

// Room for the longest position text, terminating zero included.
constexpr std::size_t kFenTextSize = 128;
// Room for a game's first position and every move the game record can hold.
constexpr std::size_t kFenMovesTextSize = 8192;

// Writes the FEN text of a board array (square -> piece index) into `out`;
// with `mirror` set the files run from i to a, giving the left-right mirror
// image. The side letter always comes from the working position's sideToMove.
// Entries that are no piece index read as empty squares.
void writeFen(const std::int8_t (&squares)[kSquareTableSize], std::span<char> out, int mirror,
              int letterSet);

// 1 when the working position is fit to play on: the board check passes and
// each king stands inside its own palace. Else 0, after the board check's log
// lines or "Bad board setup".
int checkFenBoard();

}  // namespace cc
