/*
 * Checks that an award's size depends on the side to move and the record's threat flag, and that
 * only a nonzero move replaces the stored one.
 */
#include <gtest/gtest.h>

#include "cc_engine/evaluation/threat_award.h"
#include "cc_engine/position/board.h"

namespace cc {
namespace {

TEST(ThreatAward, OnlyTheFirstAwardOfTheSideToMoveIsMateSized) {
  ScoreRecord r{};
  sideToMove = Red;
  awardRedThreat(r, 0x00440055);
  EXPECT_EQ(r.redSum, 3500);
  EXPECT_EQ(r.redThreat, 1);
  EXPECT_EQ(r.redThreatMove, 0x00440055u);
  awardRedThreat(r, 0);  // no move: the stored one stays
  // The flag set by the first award makes this one small: 3500 + 350.
  EXPECT_EQ(r.redSum, 3850);
  EXPECT_EQ(r.redThreatMove, 0x00440055u);
  awardRedThreat(r, 0x00660077);  // the last move named decides
  EXPECT_EQ(r.redSum, 4200);
  EXPECT_EQ(r.redThreatMove, 0x00660077u);
  EXPECT_EQ(r.blackSum, 0);
  EXPECT_EQ(r.blackThreat, 0);
  EXPECT_EQ(r.blackThreatMove, 0u);
}

TEST(ThreatAward, TheSideNotToMoveEarnsTheSmallAwardEvenFirst) {
  ScoreRecord r{};
  sideToMove = Red;
  awardBlackThreat(r, 0);
  EXPECT_EQ(r.blackSum, 350);
  EXPECT_EQ(r.blackThreat, 1);
  EXPECT_EQ(r.blackThreatMove, 0u);
  sideToMove = Black;
  awardBlackThreat(r, 0x00220033);  // the flag is already set
  EXPECT_EQ(r.blackSum, 700);
  EXPECT_EQ(r.blackThreatMove, 0x00220033u);
  EXPECT_EQ(r.redSum, 0);
  EXPECT_EQ(r.redThreat, 0);

  ScoreRecord b{};
  // Black is still to move and this fresh record has no flag, so the first award is large.
  awardBlackThreat(b, 0);
  EXPECT_EQ(b.blackSum, 3500);
  // sideToMove outlives the test, so Black must not stay set.
  sideToMove = Red;
}

}  // namespace
}  // namespace cc
