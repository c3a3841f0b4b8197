/*
 * Checks that each handicap kind takes the right pieces off the start position and leaves
 * everything else in place. A table pairs each kind with piece numbers and squares; the first test
 * resets the pieces, sets the global handicap, runs the setup and compares both board views with
 * the start tables. The second recounts material after one kind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/handicap.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::sq;

struct HandicapCase {
  std::uint32_t kind;
  std::vector<PieceIndex> removed;
  std::vector<const char*> squares;
};

// Kinds 0, 10 and 0xFFFFFFFF list nothing, so values outside 1 to 9 must leave all 32 pieces
// standing.
const std::vector<HandicapCase>& handicapCases() {
  static const std::vector<HandicapCase> cases = {
      {0, {}, {}},
      {1, {13, 15}, {"g3", "c3"}},
      {2, {6}, {"b0"}},
      {3, {11}, {"h2"}},
      {4, {6, 7}, {"b0", "h0"}},
      {5, {10, 7}, {"b2", "h0"}},
      {6, {8}, {"a0"}},
      {7, {9, 6}, {"i0", "b0"}},
      {8, {10, 9}, {"b2", "i0"}},
      {9, {8, 10, 7}, {"a0", "b2", "h0"}},
      {10, {}, {}},
      {0xFFFFFFFFu, {}, {}},
  };
  return cases;
}

int piecesOn(const std::int8_t* b) {
  int n = 0;
  for (int s = 0; s < kSquareTableSize; ++s) n += b[s] != 0;
  return n;
}

class HandicapTest : public ::testing::Test {
 protected:
  void SetUp() override { test::setStartPosition(); }
  // The handicap is a global, so it is cleared to keep one test's kind out of the next.
  void TearDown() override { handicap = 0; }
};

TEST_F(HandicapTest, EachKindEmptiesExactlyItsSquares) {
  for (const HandicapCase& c : handicapCases()) {
    placeStartPieces();
    handicap = c.kind;
    setupHandicap();
    std::set<Square> emptied;
    for (const char* name : c.squares) emptied.insert(sq(name));
    for (PieceIndex p = 1; p < kPieceSlots; ++p) {
      const bool gone = std::find(c.removed.begin(), c.removed.end(), p) != c.removed.end();
      EXPECT_EQ(posPiece[p], gone ? 0 : startSquare[p]) << "kind " << c.kind << " piece " << p;
      if (gone) {
        EXPECT_TRUE(emptied.count(startSquare[p])) << "kind " << c.kind << " piece " << p;
      }
    }
    for (Square s = 0; s < kSquareTableSize; ++s) {
      const int expected = emptied.count(s) ? 0 : startBoard[s];
      EXPECT_EQ(board[s], expected) << "kind " << c.kind << " square " << s;
    }
    // The start table must still hold 32 pieces, since the next kind is compared against it.
    EXPECT_EQ(piecesOn(startBoard), 32) << "kind " << c.kind;
    EXPECT_EQ(piecesOn(board), 32 - static_cast<int>(c.removed.size())) << "kind " << c.kind;
  }
}

// Kind 9 removes one chariot, one cannon and one horse, so red's majors fall from 6 to 3 and its
// material from 40 to 20, while black's stay whole.
TEST_F(HandicapTest, NineCountsRedsRemainingMaterial) {
  placeStartPieces();
  handicap = 9;
  setupHandicap();
  recountPieces();
  EXPECT_EQ(majorCount[Red], 3);
  EXPECT_EQ(phaseMaterial[Red], 20);
  EXPECT_EQ(majorCount[Black], 6);
  EXPECT_EQ(phaseMaterial[Black], 40);
  EXPECT_EQ(pieceCountOfKind[kind::RedChariot - 1], 1);
  EXPECT_EQ(pieceCountOfKind[kind::RedCannon - 1], 1);
  EXPECT_EQ(pieceCountOfKind[kind::RedHorse - 1], 1);
  EXPECT_EQ(piecesOn(startBoard), 32);
}

}  // namespace
}  // namespace cc
