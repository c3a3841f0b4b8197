#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
#include <utility>

#include "cc_engine/position/board.h"
#include "cc_engine/position/pinner.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

using test::setPosition;
using test::setStartPosition;

using Pieces = std::initializer_list<std::pair<PieceIndex, const char*>>;

struct PinCase {
  const char* name;
  Pieces pieces;
  PieceIndex piece;
  PieceIndex pinner;
};

TEST(FindPinner, PinnersOfEachKindInTheirOrder) {
  const PinCase cases[] = {
      {"lone piece between facing kings", {{1, "e0"}, {17, "e9"}, {6, "e4"}}, 6, 17},
      {"two pieces between the kings", {{1, "e0"}, {17, "e9"}, {6, "e4"}, {12, "e5"}}, 6, 0},
      {"black piece between the kings", {{1, "e0"}, {17, "e9"}, {22, "e5"}}, 22, 1},
      {"chariot on the file", {{1, "e0"}, {17, "d9"}, {6, "e4"}, {24, "e8"}}, 6, 24},
      {"chariot behind a second piece", {{1, "e0"}, {17, "d9"}, {6, "e4"}, {12, "e6"}, {24, "e8"}}, 6, 0},
      {"chariot on the rank", {{1, "e0"}, {17, "d9"}, {8, "c0"}, {24, "a0"}}, 8, 24},
      {"piece beyond the king", {{1, "e0"}, {17, "d9"}, {8, "g0"}, {24, "a0"}}, 8, 0},
      {"cannon over two pieces", {{1, "e0"}, {17, "d9"}, {6, "e4"}, {12, "e2"}, {26, "e8"}}, 6, 26},
      {"cannon over one piece", {{1, "e0"}, {17, "d9"}, {6, "e4"}, {26, "e8"}}, 6, 0},
      {"cannon over three pieces", {{1, "e0"}, {17, "d9"}, {6, "e4"}, {12, "e2"}, {13, "e3"}, {26, "e8"}}, 6, 0},
      {"cannon on the rank", {{1, "e0"}, {17, "d9"}, {8, "c0"}, {2, "d0"}, {27, "a0"}}, 8, 27},
      // With two pieces between cannon and king, a chariot standing between
      // them pins the nearer one as well: the cannon is tried first.
      {"cannon before chariot", {{1, "e0"}, {17, "d9"}, {6, "e2"}, {24, "e5"}, {26, "e7"}}, 6, 26},
      {"horse leg", {{1, "e0"}, {17, "d9"}, {3, "f1"}, {22, "f2"}}, 3, 22},
      {"horse leg, lower index first", {{1, "e0"}, {17, "d9"}, {3, "f1"}, {23, "f2"}, {22, "g1"}}, 3, 22},
      {"horse leg, lower index first (swapped)", {{1, "e0"}, {17, "d9"}, {3, "f1"}, {22, "f2"}, {23, "g1"}}, 3, 22},
      {"black piece on a red horse's leg", {{1, "d0"}, {17, "e9"}, {19, "f8"}, {7, "g8"}}, 19, 7},
      {"own pieces do not pin", {{1, "e0"}, {17, "d9"}, {6, "e4"}, {8, "e8"}, {23, "f2"}}, 6, 0},
      {"king itself", {{1, "e0"}, {17, "e9"}}, 1, 0},
  };
  for (const PinCase& c : cases) {
    setPosition(c.pieces, Red);
    EXPECT_EQ(findPinner(c.piece), c.pinner) << c.name;
  }
}

TEST(FindPinner, StartPositionAndOpenedFile) {
  setStartPosition();
  for (PieceIndex p = 1; p <= 32; ++p) EXPECT_EQ(findPinner(p), 0) << p;
  // Without the two central pawns, a red piece alone on e4 between the kings.
  board[0x68] = 0;  // e3
  board[0x65] = 0;  // e6
  posPiece[14] = posPiece[30] = 0;
  board[0x67] = 14;  // the pawn back on e4
  posPiece[14] = 0x67;
  rebuildBoardPiece();
  recountPieces();
  EXPECT_EQ(findPinner(14), 17);
}

TEST(FindPinner, IndicesThatAreNoPieceGiveZero) {
  setPosition({{1, "e0"}, {17, "e9"}, {6, "e4"}}, Red);
  for (PieceIndex p : {0, 33, -1, 100, -100000}) EXPECT_EQ(findPinner(p), 0) << p;
  EXPECT_EQ(findPinner(7), 0);  // not on the board
}

// The one-pass list must name, piece by piece, what findPinner names: on
// loose boards (either king may stand in check, pawns anywhere) and on legal
// ones crowded around a king, where screens and pins are common.
TEST(FindPins, AgreeWithFindPinnerOnRandomBoards) {
  std::mt19937 rng(43);
  int pinned = 0;
  for (int n = 0; n < 1500; ++n) {
    if (n % 2 == 0) {
      test::placePieces(test::randomPlacement(rng), Red);
    } else {
      test::RandomPositionOptions options;
      options.crowding = test::crowdingInTurn(n / 2);
      options.toMove = n % 4 == 1 ? Red : Black;
      test::setRandomPosition(rng, options);
    }
    for (Side side : {Red, Black}) {
      const PinList pins = findPins(side);
      ASSERT_LE(pins.count, PinList::kCapacity);
      for (PieceIndex p = pieceBase(side) + 1; p <= pieceBase(side) + 16; ++p) {
        const PieceIndex expected = findPinner(p);
        pinned += expected != 0;
        ASSERT_EQ(pins.pinnerOf(p), expected) << "board " << n << " piece " << p;
      }
    }
  }
  EXPECT_GT(pinned, 300);  // the boards do hold pins to compare
}

}  // namespace
}  // namespace cc
