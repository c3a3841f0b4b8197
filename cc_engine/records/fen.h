// Positions as one line of FEN text: the ten ranks from black's back rank down
// to red's, then the side to move.
#pragma once

#include <cstdint>
#include <span>

#include "cc_engine/position/types.h"

namespace cc {

enum LetterSet : int {
  CcLetters = 0,   // K A B N R C P, red to move "r"
  FenLetters = 1,  // K A E H R C P, red to move "w"
};

// Room for the longest position text, terminating zero included.
constexpr std::size_t kFenTextSize = 128;

// Writes the FEN text of a board array (square -> piece index) into `out`;
// with `mirror` set the files run from i to a, giving the left-right mirror
// image. The side letter always comes from the working position's sideToMove.
// Entries that are no piece index read as empty squares.
void writeFen(const std::int8_t (&squares)[kSquareTableSize], std::span<char> out, int mirror,
              int letterSet);

// The move reflected left to right (file f becomes 8 - f, ranks kept); 0 for
// a move that does not join two playing squares.
Move mirrorMove(Move move);

}  // namespace cc
