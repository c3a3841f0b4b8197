#include <gtest/gtest.h>

#include <vector>

#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/check_detectors.h"
#include "tests/support/peel_order.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::sq;
using Named = test::NamedPlacement;
using test::expectPeelOrder;
using test::placeNamed;

class CheckDetectors : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::setStartPosition(); }
};

TEST_F(CheckDetectors, NothingInTheStartPosition) {
  test::setStartPosition();
  EXPECT_EQ(blackKingCheckedBy(), 0);
  EXPECT_EQ(redKingCheckedBy(), 0);
  EXPECT_EQ(blackKingChariotCheck(), 0);
  EXPECT_EQ(redKingChariotCheck(), 0);
  EXPECT_EQ(blackKingAttackedBy(), 0);
  EXPECT_EQ(redKingAttackedBy(), 0);
}

TEST_F(CheckDetectors, FacingKingsCountOnlyForTheCheckTest) {
  test::setStartPosition();
  test::Placement p;
  for (PieceIndex i = 1; i <= 32; ++i)
    if (i != 14 && i != 30) p.emplace_back(i, posPiece[i]);  // without the e-pawns
  test::placePieces(p, Red);
  EXPECT_EQ(blackKingCheckedBy(), 1);
  EXPECT_EQ(redKingCheckedBy(), 17);
  EXPECT_EQ(blackKingAttackedBy(), 0);
  EXPECT_EQ(redKingAttackedBy(), 0);
  EXPECT_EQ(blackKingChariotCheck(), 0);
}

TEST_F(CheckDetectors, HorseNamedByTheCheckTestChariotByTheAttackTest) {
  placeNamed({{1, "d0"}, {17, "e9"}, {9, "e5"}, {7, "d7"}});
  EXPECT_EQ(blackKingCheckedBy(), 7);
  EXPECT_EQ(blackKingAttackedBy(), 9);
  EXPECT_EQ(blackKingChariotCheck(), 9);
  placeNamed({{1, "e0"}, {17, "d9"}, {25, "e4"}, {23, "d2"}});
  EXPECT_EQ(redKingCheckedBy(), 23);
  EXPECT_EQ(redKingAttackedBy(), 25);
  EXPECT_EQ(redKingChariotCheck(), 25);
}

// Every kind of red piece bearing on the black king on e8; the e-file is shut
// by a black pawn, so the facing kings play no part. The second layout puts
// the pieces of each pair on the other squares: the lower index still comes
// first.
const Named kPiecesOnE8[] = {
    {{17, "e8"}, {1, "e0"}, {30, "e6"}, {6, "c7"}, {7, "g7"}, {10, "c8"}, {11, "g8"}, {8, "d8"}, {9, "f8"}},
    {{17, "e8"}, {1, "e0"}, {30, "e6"}, {7, "c7"}, {6, "g7"}, {11, "c8"}, {10, "g8"}, {9, "d8"}, {8, "f8"}},
};

TEST_F(CheckDetectors, OrderOfTheKinds) {
  for (const Named& layout : kPiecesOnE8) {
    expectPeelOrder(layout, blackKingCheckedBy, {6, 7, 10, 11, 8, 9}, "checked");
    expectPeelOrder(layout, blackKingAttackedBy, {10, 11, 8, 9, 6, 7}, "attacked");
    expectPeelOrder(layout, blackKingChariotCheck, {8, 9}, "chariot check");
  }
}

TEST_F(CheckDetectors, PawnsFrontThenTowardFileAThenTowardFileIThenTheFacingKing) {
  // Black king e8: red pawns on e7 (in front), d8 (K + 16) and f8 (K - 16).
  const Named pawns = {{17, "e8"}, {1, "e0"}, {14, "e7"}, {12, "f8"}, {16, "d8"}};
  expectPeelOrder(pawns, blackKingCheckedBy, {14, 16, 12, 1}, "checked");
  expectPeelOrder(pawns, blackKingAttackedBy, {14, 16, 12}, "attacked");
  // The same for the red king on e1 and black pawns on e2, d1, f1.
  const Named black = {{1, "e1"}, {17, "e9"}, {30, "e2"}, {28, "f1"}, {32, "d1"}};
  expectPeelOrder(black, redKingCheckedBy, {30, 32, 28, 17}, "checked");
  expectPeelOrder(black, redKingAttackedBy, {30, 32, 28}, "attacked");
  // Pawns beside or behind the king do not attack it.
  placeNamed({{17, "e8"}, {1, "d0"}, {14, "e9"}});
  EXPECT_EQ(blackKingCheckedBy(), 0);
  placeNamed({{1, "e1"}, {17, "d9"}, {30, "e0"}});
  EXPECT_EQ(redKingCheckedBy(), 0);
}

TEST_F(CheckDetectors, LeaveThePositionAsItWas) {
  placeNamed(kPiecesOnE8[0]);
  const std::vector<std::int8_t> before(board, board + kSquareTableSize);
  blackKingCheckedBy();
  blackKingAttackedBy();
  redKingCheckedBy();
  EXPECT_EQ(std::vector<std::int8_t>(board, board + kSquareTableSize), before);
}

}  // namespace
}  // namespace cc
