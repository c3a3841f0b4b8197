/*
 * Checks the occupancy words and the lookup tables indexed by them against values worked out by
 * hand. Each word describes one line of the board: bit 0 is black's back rank in a file word and
 * file i in a rank word. The fixture sets up the start pieces and the tables before each test, and
 * the tests then combine squares and words into table indexes.
 */
#include <gtest/gtest.h>

#include "cc_engine/position/board.h"
#include "cc_engine/position/occupancy.h"

namespace cc {
namespace {

// Does no checking, so s must hold a file letter and a rank digit: "e4" gives file 4, rank 4.
Square sq(const char* s) { return squareAt(s[0] - 'a', s[1] - '0'); }

class LineTables : public ::testing::Test {
 protected:
  void SetUp() override {
    placeStartPieces();
    initBoardTables();
  }
  // Pieces strictly between a and b on one column, a above b (row(a) < row(b)).
  static int piecesBetweenOnFile(Square a, Square b) {
    // For e9 and e0 the word has bits 0, 3, 6 and 9. The mask drops bit 9, the shift drops bit 0,
    // and the two pawns remain.
    return bitCount[(fileOccupancy[columnOf(a)] & fileBeyondMask[b]) >> (rowOf(a) + 1)];
  }
};

TEST_F(LineTables, StartPositionOccupancy) {
  EXPECT_EQ(rankOccupancy[9], 0x1FF);
  EXPECT_EQ(rankOccupancy[7], (1 << 1) | (1 << 7));
  EXPECT_EQ(fileOccupancy[4], (1 << 0) | (1 << 3) | (1 << 6) | (1 << 9));
  EXPECT_EQ(rankOccupancy[0], 0x1FF);
  EXPECT_EQ(rankOccupancy[1], 0);
  EXPECT_EQ(fileOccupancy[8], (1 << 0) | (1 << 3) | (1 << 6) | (1 << 9));  // file a
  EXPECT_EQ(fileOccupancy[7], (1 << 0) | (1 << 2) | (1 << 7) | (1 << 9));  // file b
}

TEST_F(LineTables, RebuildOccupancySkipsCapturedPieces) {
  // Only the piece list changes here, so the rebuild has to take square 0 there to mean captured.
  posPiece[8] = 0;  // red chariot a0 gone
  rebuildOccupancy();
  EXPECT_EQ(rankOccupancy[9], 0x1FF & ~(1 << 8));
  EXPECT_EQ(fileOccupancy[8], (1 << 0) | (1 << 3) | (1 << 6));
}

TEST_F(LineTables, BetweenMasks) {
  EXPECT_EQ(fileBetweenMask[pairIndex(sq("e0"), sq("e9"))], 0x1FE);
  EXPECT_EQ(fileBetweenMask[pairIndex(sq("e9"), sq("e0"))], 0x1FE);
  EXPECT_EQ(fileBetweenMask[pairIndex(sq("e0"), sq("e1"))], 0);
  EXPECT_EQ(fileBetweenMask[pairIndex(sq("e0"), sq("d5"))], 0);
  EXPECT_EQ(fileBetweenMask[pairIndex(sq("e0"), sq("e0"))], 0);
  EXPECT_EQ(rankBetweenMask[pairIndex(sq("a0"), sq("i0"))], 0xFE);
  EXPECT_EQ(rankBetweenMask[pairIndex(sq("a0"), sq("a1"))], 0);
  // c4 is column 6 and f4 column 3, which leaves columns 4 and 5 between them.
  EXPECT_EQ(rankBetweenMask[pairIndex(sq("c4"), sq("f4"))], (1 << 4) | (1 << 5));
  // Nothing is set for pairs involving a square off the board.
  for (int b = 0; b < kPairStride; ++b) {
    EXPECT_EQ(fileBetweenMask[pairIndex(0x21, b)], 0);
    EXPECT_EQ(rankBetweenMask[pairIndex(b, 0x2C)], 0);
  }
}

TEST_F(LineTables, CountsOfPiecesBetween) {
  EXPECT_EQ(piecesBetweenOnFile(sq("e9"), sq("e0")), 2);  // the two central pawns
  EXPECT_EQ(piecesBetweenOnFile(sq("b9"), sq("b2")), 1);  // black's cannon on b7
  const int b2 = sq("b2");
  // The index is word * 10 + position. The piece on b7 is the screen towards b9; towards b0 there
  // is none.
  EXPECT_NE(cannonAttackMask[fileOccupancy[columnOf(b2)] * 10 + rowOf(b2)] & fileBitOfSquare[sq("b9")], 0);
  EXPECT_EQ(cannonAttackMask[fileOccupancy[columnOf(b2)] * 10 + rowOf(b2)] & fileBitOfSquare[sq("b0")], 0);
}

TEST_F(LineTables, CaptureTablesOfTheStartPosition) {
  const Square a0 = sq("a0");
  const CaptureTargets& f = fileCaptureTable[(a0 << 10) | fileOccupancy[columnOf(a0)]];
  EXPECT_EQ(f.count, 1);
  // a3 holds red's own pawn: the table knows occupancy, not colour, so a target may be a friendly
  // piece.
  EXPECT_EQ(f.first, sq("a3"));
  const CaptureTargets& r = rankCaptureTable[(a0 << 10) | rankOccupancy[rowOf(a0)]];
  EXPECT_EQ(r.count, 1);
  EXPECT_EQ(r.first, sq("b0"));
  // Both directions: file targets increasing (toward red) first, rank targets
  // decreasing (toward file i) first.
  const Square e4 = sq("e4");
  // The bit of e4 itself is left out; e6 is row 3 and e3 is row 6.
  const int fw = (1 << rowOf(sq("e6"))) | (1 << rowOf(sq("e3")));
  const CaptureTargets& both = fileCaptureTable[(e4 << 10) | fw];
  EXPECT_EQ(both.count, 2);
  EXPECT_EQ(both.first, sq("e3"));
  EXPECT_EQ(both.second, sq("e6"));
  const int rw = (1 << columnOf(sq("b4"))) | (1 << columnOf(sq("h4")));
  const CaptureTargets& rank = rankCaptureTable[(e4 << 10) | rw];
  EXPECT_EQ(rank.count, 2);
  EXPECT_EQ(rank.first, sq("h4"));
  EXPECT_EQ(rank.second, sq("b4"));
}

TEST_F(LineTables, CaptureTargetsAreAlwaysPlayingSquares) {
  // Rank words with bit 9 set are tried too, although a rank has just nine columns.
  for (int s = 0; s < kSquareTableSize; ++s)
    for (int w = 0; w < 1024; ++w)
      for (const CaptureTargets* t : {&fileCaptureTable[(s << 10) | w], &rankCaptureTable[(s << 10) | w]}) {
        if (!onBoard[s]) {
          ASSERT_EQ(t->count, 0);
          continue;
        }
        if (t->count >= 1) {
          ASSERT_TRUE(onBoard[t->first]) << s << " " << w;
        }
        if (t->count == 2) {
          ASSERT_TRUE(onBoard[t->second]) << s << " " << w;
        }
      }
}

TEST_F(LineTables, CannonReachAndMobility) {
  // One occupied position beyond p: a screen but nothing to reach.
  EXPECT_EQ(cannonReachPlus[(1 << 5) * 10 + 2], 0);
  // The result is a distance: from 2, over the screen on 5, to the piece on 8 is 6 steps.
  EXPECT_EQ(cannonReachPlus[((1 << 5) | (1 << 8)) * 10 + 2], 6);
  EXPECT_EQ(cannonReachMinus[((1 << 0) | (1 << 3)) * 10 + 7], 7);
  EXPECT_EQ(rankMobility[(1 << 4) * 10 + 4], 8);
  EXPECT_EQ(fileMobility[(1 << 0) * 10 + 0], 8);
  // Position 9 is past the last column of a rank, but the stride of 10 still gives it an entry.
  EXPECT_EQ(rankMobility[0 * 10 + 9], 0);
  // A cannon with a screen and nothing behind it attacks up to the line's end.
  EXPECT_EQ(cannonAttackMask[(1 << 6) * 10 + 4], (1 << 7) | (1 << 8) | (1 << 9));
  EXPECT_EQ(cannonAttackMask[0 * 10 + 4], 0);
}

TEST_F(LineTables, BitCount) {
  EXPECT_EQ(bitCount[0], 0);
  EXPECT_EQ(bitCount[0x1FF], 9);
  EXPECT_EQ(bitCount[0x155], 5);
}

}  // namespace
}  // namespace cc
