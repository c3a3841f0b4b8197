#include <gtest/gtest.h>

#include "cc_engine/evaluation/piece_counters.h"
#include "cc_engine/position/board.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

TEST(FirstChariot, TheSecondStandsInForTheFirst) {
  test::setStartPosition();
  EXPECT_EQ(firstRedChariot(), 8);
  EXPECT_EQ(firstBlackChariot(), 24);
  posPiece[8] = posPiece[24] = 0;
  EXPECT_EQ(firstRedChariot(), 9);
  EXPECT_EQ(firstBlackChariot(), 25);
  posPiece[9] = posPiece[25] = 0;  // even with both gone
  EXPECT_EQ(firstRedChariot(), 9);
  EXPECT_EQ(firstBlackChariot(), 25);
}

TEST(PawnCounters, ByRank) {
  test::setPosition({{1, "e0"}, {17, "e9"}, {12, "c8"}, {13, "g8"}, {14, "e7"}, {28, "d1"},
                     {29, "f1"}, {30, "e8"}, {31, "a8"}},
                    Red);
  EXPECT_EQ(countRedPawnsOnRank8(), 2);
  EXPECT_EQ(countBlackPawnsOnRank(10), 2);  // rank 1
  EXPECT_EQ(countBlackPawnsOnRank(3), 2);   // rank 8
  EXPECT_EQ(countBlackPawnsOnRank(7), 0);
  // Pawns off the board count nowhere, not even for the nibble of square 0.
  EXPECT_EQ(countBlackPawnsOnRank(0), 0);
  test::setStartPosition();
  EXPECT_EQ(countRedPawnsOnRank8(), 0);
  EXPECT_EQ(countBlackPawnsOnRank(5), 5);  // rank 6
}

}  // namespace
}  // namespace cc
