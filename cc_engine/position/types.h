// Numbering of squares, sides, pieces and moves, shared by the whole engine.
#pragma once

#include <cstdint>

namespace cc {

// A square is 0xAB - 16*file - rank (files a..i = 0..8, rank 0 = red's back
// rank), so a0 = 0xAB and i9 = 0x22. Square tables have 208 entries and
// square-pair tables 172 x 172; everything that is not a playing square reads 0.
using Square = int;
using Move = std::uint32_t;   // from << 16 | to; 0 = none
using PieceIndex = int;       // 1..32, 0 = none
using PieceKind = int;        // 1..7 red, 8..14 black, 0 = empty

enum Side : std::uint32_t { Red = 0, Black = 1 };
constexpr std::uint32_t kNoSide = 2;  // the side of piece 0

constexpr Side opponent(Side s) { return s == Red ? Black : Red; }

constexpr int kSquareTableSize = 208;
constexpr int kPairStride = 172;  // one more than the highest playing square
constexpr int kPairTableSize = kPairStride * kPairStride;
constexpr int kPieceSlots = 33;

constexpr Square kFirstPlayingSquare = 0x22;  // i9
constexpr Square kLastPlayingSquare = 0xAB;   // a0

// Move value that stands for "no move chosen"; the user's move check refuses it.
constexpr Move kNoMoveChosen = 255;

constexpr Square squareAt(int file, int rank) { return 0xAB - 16 * file - rank; }

// The square of a name such as "e8" (file a..i, rank 0..9 from red's back
// rank) as side S reads it: black counts the ranks from its own back rank,
// and `reflect` swaps the wings (files a <-> i), so that one statement of a
// pattern serves both sides and both wings.
template <Side S = Red>
constexpr Square namedSquare(const char* name, bool reflect = false) {
  const int file = name[0] - 'a', rank = name[1] - '0';
  return squareAt(reflect ? 8 - file : file, S == Black ? 9 - rank : rank);
}
constexpr int fileOf(Square sq) { return 0xA - (sq >> 4); }
constexpr int rankOf(Square sq) { return 0xB - (sq & 15); }
// Column 0 is file i, column 8 file a: selects a file word of the occupancy.
constexpr int columnOf(Square sq) { return (sq - 0x22) >> 4; }
// Row 0 is rank 9 (black's back rank), row 9 rank 0: selects a rank word.
constexpr int rowOf(Square sq) { return (sq - 2) & 15; }
// Whether two squares lie on one file (one rank); a square shares both with
// itself.
constexpr bool shareFile(Square a, Square b) { return (a >> 4) == (b >> 4); }
constexpr bool shareRank(Square a, Square b) { return (a & 15) == (b & 15); }

constexpr Square moveFrom(Move m) { return static_cast<Square>(m >> 16); }
constexpr Square moveTo(Move m) { return static_cast<Square>(m & 0xFFFF); }
constexpr Move makeMoveValue(Square from, Square to) {
  return (static_cast<Move>(from) << 16) | static_cast<Move>(to);
}
constexpr int pairIndex(Square a, Square b) { return a * kPairStride + b; }

// Piece indices. Red owns 1..16, black the same + 16.
namespace piece {
constexpr PieceIndex RedKing = 1, RedAdvisor1 = 2, RedAdvisor2 = 3, RedElephant1 = 4,
                     RedElephant2 = 5, RedHorse1 = 6, RedHorse2 = 7, RedChariot1 = 8,
                     RedChariot2 = 9, RedCannon1 = 10, RedCannon2 = 11, RedPawn1 = 12,
                     RedPawn5 = 16;
constexpr PieceIndex BlackKing = 17, BlackAdvisor1 = 18, BlackAdvisor2 = 19,
                     BlackElephant1 = 20, BlackElephant2 = 21, BlackHorse1 = 22,
                     BlackHorse2 = 23, BlackChariot1 = 24, BlackChariot2 = 25,
                     BlackCannon1 = 26, BlackCannon2 = 27, BlackPawn1 = 28, BlackPawn5 = 32;
// The same piece of the other side.
constexpr PieceIndex blackTwin(PieceIndex p) { return p + 16; }
}  // namespace piece

// Piece kinds as stored in boardPiece; black kinds are the red ones + 7.
namespace kind {
constexpr PieceKind Empty = 0, RedPawn = 1, RedAdvisor = 2, RedElephant = 3, RedHorse = 4,
                    RedCannon = 5, RedChariot = 6, RedKing = 7, BlackPawn = 8,
                    BlackAdvisor = 9, BlackElephant = 10, BlackHorse = 11, BlackCannon = 12,
                    BlackChariot = 13, BlackKing = 14;
constexpr int Count = 15;  // kinds 0..14
}  // namespace kind

// Side-free piece types, in the order of the kinds.
namespace ptype {
constexpr int Pawn = 1, Advisor = 2, Elephant = 3, Horse = 4, Cannon = 5, Chariot = 6, King = 7;
}

// The first piece index, kind and sign of a side, for code written once for
// both sides: black values are red + 16 (pieces) and red + 7 (kinds).
constexpr PieceIndex pieceBase(Side s) { return s == Red ? 0 : 16; }
constexpr PieceKind kindBase(Side s) { return s == Red ? 0 : 7; }

// The piece of S that the red index names.
template <Side S>
constexpr PieceIndex pieceOf(PieceIndex redIndex) {
  return redIndex + pieceBase(S);
}

}  // namespace cc
