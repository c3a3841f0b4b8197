/*
 * Turns a board array into a FEN line, built whole in a local buffer and then cut to the caller's
 * span.
 */
#include <cstdio>

#include "cc_engine/position/board.h"
#include "cc_engine/records/fen/fen.h"

namespace cc {

namespace {

// By piece index; index 0 stands for an empty square.
constexpr char kFenLetters[kPieceSlots + 1] = " KAAEEHHRRCCPPPPPkaaeehhrrccppppp";
constexpr char kCcLetters[kPieceSlots + 1] = " KAABBNNRRCCPPPPPkaabbnnrrccppppp";

}  // namespace

void writeFen(const std::int8_t (&squares)[kSquareTableSize], std::span<char> out, int mirror,
              int letterSet) {
  if (out.empty()) return;
  const char* letters = letterSet == FenLetters ? kFenLetters : kCcLetters;
  // At most 90 squares, 9 slashes, a blank, the side letter and the zero, 102 bytes, so the writes
  // below go unchecked.
  char text[kFenTextSize];
  std::size_t len = 0;
  for (int rank = 9; rank >= 0; --rank) {
    int empty = 0;
    for (int i = 0; i < 9; ++i) {
      const int file = mirror ? 8 - i : i;
      const int p = squares[squareAt(file, rank)];
      if (p <= 0 || p >= kPieceSlots) {
        ++empty;
        continue;
      }
      // A run of empty squares becomes one digit ahead of the piece that ends it: a lone king on
      // file e gives 4K4.
      if (empty) text[len++] = static_cast<char>('0' + empty);
      empty = 0;
      text[len++] = letters[p];
    }
    if (empty) text[len++] = static_cast<char>('0' + empty);
    if (rank) text[len++] = '/';
  }
  text[len++] = ' ';
  text[len++] = sideToMove == Black ? 'b' : letterSet == FenLetters ? 'w' : 'r';
  text[len] = '\0';
  std::snprintf(out.data(), out.size(), "%s", text);
}

}  // namespace cc
