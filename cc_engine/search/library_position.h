// The position as the outside endgame library reads it: its own numbering of
// the 90 points, one byte per piece in its own piece order, and moves as two
// point numbers.
#pragma once

#include <array>
#include <cstdint>

#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/types.h"

namespace cc {

// Points are numbered by rank from black's back rank down, by file from a:
// a9 is 0, i9 is 8, a0 is 81, i0 is 89. Squares off the board read 0.
inline constexpr auto square90 =
    detail::bySquare<std::int8_t>([](int file, int rank) { return 9 * (9 - rank) + file; });
inline constexpr std::array<std::uint8_t, 90> square90ToSquare = [] {
  std::array<std::uint8_t, 90> a{};
  for (int file = 0; file < 9; ++file)
    for (int rank = 0; rank < 10; ++rank)
      a[9 * (9 - rank) + file] = static_cast<std::uint8_t>(squareAt(file, rank));
  return a;
}();

// A piece off the board.
constexpr std::uint8_t kLibraryNoSquare = 0xFF;

// One byte per piece: black pawns, advisors, elephants, horses, cannons,
// chariots, king, then red in the same order. Cannons come before chariots
// here, unlike in the piece numbering.
struct LibraryPosition {
  std::uint8_t point[32];
};
static_assert(sizeof(LibraryPosition) == 32);

// The piece index behind each byte.
inline constexpr std::array<std::uint8_t, 32> libraryPieceOrder = {
    28, 29, 30, 31, 32, 18, 19, 20, 21, 22, 23, 26, 27, 24, 25, 17,
    12, 13, 14, 15, 16, 2,  3,  4,  5,  6,  7,  10, 11, 8,  9,  1};

extern LibraryPosition libraryPosition;

// Writes libraryPosition from posPiece.
void fillLibraryPosition();

// A move in the library's numbering: point of the from-square * 256 + point
// of the to-square; 0 for no move or one that does not join playing squares.
std::uint32_t toLibraryMove(Move move);

// The move that led to the working position (the game's last move at the
// root of a search), in the library's numbering; 0 before the first move.
std::uint32_t libraryLastMove();

// The library's move answer as a move of the working position, or 0 when it
// names no move: a negative or zero answer, a point outside the 90, or a move
// the side to move may not play here. What comes from outside is never
// played unchecked.
Move fromLibraryMove(std::int32_t answer);

}  // namespace cc
