#include <gtest/gtest.h>

#include "cc_engine/position/pieces_between.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::sq;

struct BetweenCase {
  const char* a;
  const char* b;
  PieceIndex first;
  PieceIndex second;
};

// In the start position. Along a file the smaller square number is the higher
// rank, along a rank it is the file nearer i.
TEST(PiecesBetween, StartPosition) {
  test::setStartPosition();
  const BetweenCase cases[] = {
      {"e0", "e9", 30, 14},  // black's e6 pawn first, then red's e3 pawn
      {"e9", "e0", 30, 14},  // argument order does not matter
      {"b0", "b9", 26, 10},  // black cannon b7, then red cannon b2
      {"a0", "i0", 7, 5},    // from i0's side: horse h0, then elephant g0
      {"a9", "i9", 23, 21},
      {"b2", "h2", 0, 0},    // nothing on the cannons' rank between them
      {"a3", "i3", 13, 14},  // pawns g3, e3 (c3 would be third)
      {"e0", "e1", 0, 0},    // neighbours
      {"e0", "e0", 0, 0},    // the same square
      {"e0", "d5", 0, 0},    // no shared line
      {"a0", "i9", 0, 0},
  };
  for (const BetweenCase& c : cases) {
    PieceIndex first = -1, second = -1;
    twoPiecesBetween(sq(c.a), sq(c.b), first, second);
    EXPECT_EQ(first, c.first) << c.a << "-" << c.b;
    EXPECT_EQ(second, c.second) << c.a << "-" << c.b;
    EXPECT_EQ(firstPieceBetween(sq(c.a), sq(c.b)), c.first) << c.a << "-" << c.b;
  }
}

TEST(PiecesBetween, SquaresOffTheBoardGiveNothing) {
  test::setStartPosition();
  PieceIndex first = -1, second = -1;
  // 0x20 shares the high nibble of i9 but is no playing square.
  twoPiecesBetween(0x20, sq("i0"), first, second);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 0);
  EXPECT_EQ(firstPieceBetween(0, 0), 0);
  EXPECT_EQ(firstPieceBetween(sq("a0"), 0xBB), 0);
}

TEST(PiecesBetween, OnlyStrictlyBetween) {
  // The pieces on the two end squares are never reported.
  test::setPosition({{1, "e0"}, {17, "f9"}, {8, "e2"}, {24, "e7"}, {10, "c2"}}, Red);
  EXPECT_EQ(firstPieceBetween(sq("e2"), sq("e7")), 0);
  EXPECT_EQ(firstPieceBetween(sq("e1"), sq("e8")), 24);  // e7 is nearer e8
  PieceIndex first = -1, second = -1;
  twoPiecesBetween(sq("e8"), sq("e1"), first, second);
  EXPECT_EQ(first, 24);
  EXPECT_EQ(second, 8);
  twoPiecesBetween(sq("a2"), sq("e2"), first, second);  // c2 only, from e2's side
  EXPECT_EQ(first, 10);
  EXPECT_EQ(second, 0);
  twoPiecesBetween(sq("a2"), sq("i2"), first, second);  // e2 nearer i2, then c2
  EXPECT_EQ(first, 8);
  EXPECT_EQ(second, 10);
}

}  // namespace
}  // namespace cc
