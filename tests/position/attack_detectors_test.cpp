#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/board.h"
#include "tests/support/peel_order.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::sq;
using Named = test::NamedPlacement;
using test::expectPeelOrder;
using test::placeNamed;

constexpr Square kOutside[] = {0, 1, 0x21, 0x2C, 0xAC, 0xBB, 191, 207, 208, 5000, -1, -172};

class AttackDetectors : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::setStartPosition(); }
};

TEST_F(AttackDetectors, NothingOnTheKingsInTheStartPosition) {
  test::setStartPosition();
  const Square red = posPiece[1], black = posPiece[17];
  EXPECT_EQ(attackedByRed(black) | attackedByBlack(red), 0);
  EXPECT_EQ(redAttackerIgnoring(black, -1) | blackAttackerIgnoring(red, -1), 0);
  EXPECT_EQ(redAttackerWithKing(black) | blackAttackerWithKing(red), 0);
  EXPECT_EQ(legalRedAttackerOf(black) | legalBlackAttackerOf(red), 0);
  EXPECT_EQ(redPieceAttackerOf(black) | blackPieceAttackerOf(red), 0);
}

// Red pieces of every kind bearing on e5, the chariots screening the cannons;
// the second layout swaps the squares within each pair.
const Named kPiecesOnE5[] = {
    {{1, "d0"}, {17, "f9"}, {6, "d3"}, {7, "g6"}, {10, "c5"}, {11, "g5"}, {8, "d5"}, {9, "f5"}},
    {{1, "d0"}, {17, "f9"}, {7, "d3"}, {6, "g6"}, {11, "c5"}, {10, "g5"}, {9, "d5"}, {8, "f5"}},
};

TEST_F(AttackDetectors, OrderOfTheKinds) {
  const Square t = sq("e5");
  for (const Named& layout : kPiecesOnE5) {
    const std::vector<PieceIndex> order = {6, 7, 10, 11, 8, 9};
    expectPeelOrder(layout, [t] { return attackedByRed(t); }, order, "attackedByRed");
    expectPeelOrder(layout, [t] { return redAttackerIgnoring(t, -1); }, order, "ignoring");
    expectPeelOrder(layout, [t] { return redAttackerWithKing(t); }, order, "with king");
    expectPeelOrder(layout, [t] { return legalRedAttackerOf(t); }, order, "legal");
    expectPeelOrder(layout, [t] { return redPieceAttackerOf(t); }, order, "pieces");
  }
}

TEST_F(AttackDetectors, PawnsAttackForwardAndSidewaysOnlyAcrossTheRiver) {
  struct Case {
    PieceIndex pawn;
    const char* at;
    const char* target;
    bool attacks;
  };
  for (const Case& c : {Case{14, "e4", "e5", true}, {14, "e4", "d4", false}, {14, "e4", "f4", false},
                        {14, "e5", "d5", true}, {14, "e5", "f5", true}, {14, "e5", "e6", true},
                        {14, "e5", "e4", false}, {14, "e5", "d6", false}, {14, "e3", "e2", false},
                        {30, "e5", "e4", true}, {30, "e5", "d5", false}, {30, "e5", "f5", false},
                        {30, "e4", "d4", true}, {30, "e4", "f4", true}, {30, "e4", "e3", true},
                        {30, "e4", "e5", false}}) {
    placeNamed({{1, "d0"}, {17, "f9"}, {c.pawn, c.at}});
    const Square t = sq(c.target);
    const PieceIndex want = c.attacks ? c.pawn : 0;
    const bool red = c.pawn <= 16;
    const std::string what = std::string(c.at) + "-" + c.target;
    EXPECT_EQ(red ? attackedByRed(t) : attackedByBlack(t), want) << what;
    EXPECT_EQ(red ? redAttackerIgnoring(t, -1) : blackAttackerIgnoring(t, -1), want) << what;
    EXPECT_EQ(red ? legalRedAttackerOf(t) : legalBlackAttackerOf(t), want) << what;
    EXPECT_EQ(red ? redPieceAttackerOf(t) : blackPieceAttackerOf(t), 0) << what;  // no pawns
    EXPECT_EQ(red ? attackedByBlack(t) : attackedByRed(t), 0) << what;
  }
}

TEST_F(AttackDetectors, PawnOrderFrontThenTowardFileAThenTowardFileI) {
  const Named pawns = {{1, "e0"}, {17, "f9"}, {14, "e4"}, {12, "f5"}, {16, "d5"}};
  const Square t = sq("e5");
  expectPeelOrder(pawns, [t] { return attackedByRed(t); }, {14, 16, 12}, "attackedByRed");
  expectPeelOrder(pawns, [t] { return redAttackerIgnoring(t, -1); }, {14, 16, 12}, "ignoring");
  // The own king comes last, once its file to e5 is open.
  expectPeelOrder(pawns, [t] { return redAttackerWithKing(t); }, {14, 16, 12, 1}, "with king");
}

TEST_F(AttackDetectors, IgnoringSkipsOnePieceAndAddsAdvisorsAndElephants) {
  // e1: horse 7 from c2, chariot 9 down the file, advisors 2 (d0) and 3 (f2).
  const Named onE1 = {{1, "d1"}, {17, "f9"}, {7, "c2"}, {9, "e5"}, {2, "d0"}, {3, "f2"}};
  const Square e1 = sq("e1");
  expectPeelOrder(onE1, [e1] { return redAttackerIgnoring(e1, -1); }, {7, 9, 2, 3}, "ignoring");
  expectPeelOrder(onE1, [e1] { return redAttackerIgnoring(e1, 9); }, {7, 2, 3}, "ignoring 9");
  expectPeelOrder(onE1, [e1] { return attackedByRed(e1); }, {7, 9}, "attackedByRed");

  // Only attacker ignored: nothing.
  placeNamed({{1, "d0"}, {17, "f9"}, {8, "a0"}});
  EXPECT_EQ(redAttackerIgnoring(sq("a5"), 8), 0);
  EXPECT_EQ(redAttackerIgnoring(sq("a5"), -1), 8);
  // An ignored piece is only passed over as an attacker; it still blocks.
  placeNamed({{1, "d0"}, {17, "f9"}, {8, "a0"}, {6, "a3"}});
  EXPECT_EQ(redAttackerIgnoring(sq("a5"), 6), 0);

  // An advisor on e1 guards the four corners; attackedByRed never names it.
  placeNamed({{1, "e0"}, {17, "f9"}, {2, "e1"}});
  for (const char* corner : {"d0", "f0", "d2", "f2"}) {
    EXPECT_EQ(redAttackerIgnoring(sq(corner), -1), 2) << corner;
    EXPECT_EQ(attackedByRed(sq(corner)), 0) << corner;
  }
  EXPECT_EQ(redAttackerIgnoring(sq("e2"), -1), 0);

  // Elephants onto their own squares over an empty eye, 4 before 5.
  const Named onE2 = {{1, "d0"}, {17, "f9"}, {5, "c0"}, {4, "g4"}};
  expectPeelOrder(onE2, [] { return redAttackerIgnoring(0x69, -1); }, {4, 5}, "elephants on e2");
  placeNamed({{1, "d0"}, {17, "f9"}, {5, "c0"}, {4, "g4"}, {30, "f3"}});
  EXPECT_EQ(redAttackerIgnoring(sq("e2"), -1), 5);  // eye f3 taken
  EXPECT_EQ(attackedByRed(sq("e2")), 0);
  // Across the river is no elephant square.
  placeNamed({{1, "d0"}, {17, "f9"}, {4, "c4"}});
  EXPECT_EQ(redAttackerIgnoring(sq("e6"), -1), 0);
  placeNamed({{1, "d0"}, {17, "f0"}, {20, "c5"}, {18, "e8"}});
  EXPECT_EQ(blackAttackerIgnoring(sq("e3"), -1), 0);
  EXPECT_EQ(blackAttackerIgnoring(sq("e7"), -1), 20);
  EXPECT_EQ(blackAttackerIgnoring(sq("d9"), -1), 18);
  EXPECT_EQ(blackAttackerIgnoring(sq("d9"), 18), 0);
}

TEST_F(AttackDetectors, WithKingPassesOverCannonsScreenedByAKing) {
  // The black king on e8 screens red cannons from d8 (along the rank) and
  // from e7 (along the file).
  placeNamed({{1, "f0"}, {17, "e8"}, {10, "g8"}});
  EXPECT_EQ(attackedByRed(sq("d8")), 10);
  EXPECT_EQ(redAttackerWithKing(sq("d8")), 0);
  placeNamed({{1, "e0"}, {17, "e8"}, {10, "e9"}});
  EXPECT_EQ(attackedByRed(sq("e7")), 10);
  EXPECT_EQ(redAttackerWithKing(sq("e7")), 1);  // the red king up the open file
  // A red king as the screen counts the same.
  placeNamed({{1, "e1"}, {17, "d9"}, {26, "c1"}});
  EXPECT_EQ(attackedByBlack(sq("f1")), 26);
  EXPECT_EQ(blackAttackerWithKing(sq("f1")), 0);
  // Another screen next to the target does not.
  placeNamed({{1, "d0"}, {17, "e8"}, {10, "g8"}, {11, "d4"}, {30, "d7"}});
  EXPECT_EQ(redAttackerWithKing(sq("d8")), 11);
  // The own king, at any distance along an open file.
  placeNamed({{1, "e0"}, {17, "d9"}});
  EXPECT_EQ(redAttackerWithKing(sq("e6")), 1);
  EXPECT_EQ(redAttackerWithKing(sq("e0")), 0);
  EXPECT_EQ(redAttackerWithKing(sq("d0")), 0);
  EXPECT_EQ(blackAttackerWithKing(sq("d1")), 17);
}

TEST_F(AttackDetectors, CentreSquares) {
  test::setStartPosition();
  EXPECT_EQ(redAttackerOfE4(), 14);   // the pawn on e3
  EXPECT_EQ(blackAttackerOfE5(), 30);  // the pawn on e6
  const Named red = {{1, "d0"}, {17, "f9"}, {6, "f2"}, {7, "d2"}, {10, "a4"}, {28, "c4"},
                     {11, "e1"}, {14, "e3"}, {8, "e7"}};
  expectPeelOrder(red, redAttackerOfE4, {6, 7, 10, 11, 14}, "e4");
  const Named black = {{1, "d0"}, {17, "f9"}, {22, "f7"}, {23, "d7"}, {26, "i5"}, {12, "g5"},
                       {27, "e8"}, {30, "e6"}, {24, "e2"}};
  expectPeelOrder(black, blackAttackerOfE5, {22, 23, 26, 27, 30}, "e5");
}

TEST_F(AttackDetectors, LegalAttackerPassesOverPinnedPieces) {
  // Chariot 8 is pinned on e2 by the black chariot on e7; chariot 9 from a0 is next.
  placeNamed({{1, "e0"}, {17, "d9"}, {8, "e2"}, {24, "e7"}, {9, "a0"}});
  EXPECT_EQ(attackedByRed(sq("a2")), 8);
  EXPECT_EQ(legalRedAttackerOf(sq("a2")), 9);
  // A pinned pawn in front is passed over for one beside.
  placeNamed({{1, "e0"}, {17, "d9"}, {14, "e5"}, {24, "e9"}, {12, "f6"}});
  EXPECT_EQ(attackedByRed(sq("e6")), 14);
  EXPECT_EQ(legalRedAttackerOf(sq("e6")), 12);
  placeNamed({{1, "e0"}, {17, "d9"}, {14, "e5"}, {24, "e9"}});
  EXPECT_EQ(legalRedAttackerOf(sq("e6")), 0);
}

TEST_F(AttackDetectors, SquaresOutsideTheBoardHaveNoAttacker) {
  test::setStartPosition();
  for (Square t : kOutside) {
    EXPECT_EQ(attackedByRed(t) | attackedByBlack(t), 0) << t;
    EXPECT_EQ(redAttackerIgnoring(t, -1) | blackAttackerIgnoring(t, -1), 0) << t;
    EXPECT_EQ(redAttackerWithKing(t) | blackAttackerWithKing(t), 0) << t;
    EXPECT_EQ(legalRedAttackerOf(t) | legalBlackAttackerOf(t), 0) << t;
    EXPECT_EQ(redPieceAttackerOf(t) | blackPieceAttackerOf(t), 0) << t;
  }
}

}  // namespace
}  // namespace cc
