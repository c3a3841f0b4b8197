// A move as the user reads it: square coordinates (from 0, from 1 or CXQ), or
// the WXF style (piece, file numbers, direction) with letters or Chinese
// piece names. Every text begins with a blank.
#pragma once

#include <cstdint>
#include <span>

#include "cc_engine/position/types.h"

namespace cc {

enum NotationType : std::uint32_t {
  NotationCoord0 = 0,   // a..i, ranks 0..9
  NotationCoord1 = 1,   // a..i, ranks 1..10
  NotationWxf = 2,      // the ply's text
  NotationAxf = 3,      // the ply's textEq
  NotationCxq = 4,      // rank letter, file digit
  NotationChineseEq = 5,
  NotationChinese = 6,
};

// Room that every text of this file fits in, terminating zero included.
constexpr std::size_t kMoveTextSize = 10;

// Writes the coordinate text of `move` in the style of `notationType` (every
// style but 1 and 4 counts as 0); the separator is "x" for a capture, else
// "-". Move 0, or a move that does not join two playing squares, gives "??-??".
void moveToCoordText(Move move, int capture, std::span<char> out);

// Writes the WXF-style text of `move` made by piece index `piece`, called once
// the move is made (posPiece may show the mover on either square). Pieces
// that share a file with others of their kind are named by their place on it
// before the move: "+" front, "-" rear, "M" middle of three pawns; pawns
// doubled on two files by mark and file ("+7"), four or five pawns on a file
// by their count from the front ("2P"). `sameRankSign` goes between the file
// numbers of a move along a rank; `chinese` selects the GBK piece names. The
// text is cut to fit `out`.
void moveToNotation(int piece, Move move, std::span<char> out, const char* sameRankSign,
                    int chinese);

}  // namespace cc
