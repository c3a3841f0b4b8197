/*
 * Checks the functions that sort pawns by wing, find the first pawn within a rank limit and test
 * the squares beside the palace. Small positions fix red's answers, including 0 for "no such
 * pawn"; then red's answers on random positions are gathered into one list and compared with
 * black's on the colour-mirrored board. The functions read the current global position, so each
 * list is complete before the next placement.
 */
#include <gtest/gtest.h>

#include <random>

#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/position/board.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

using test::setPosition;

constexpr PieceIndex RK = piece::RedKing, BK = piece::BlackKing;

// Pawn counts for the a side, the centre and the i side. They start at -1, which no expected value
// uses, so an output left unwritten fails the comparison.
struct Wings {
  std::int32_t a = -1, e = -1, i = -1;
  bool operator==(const Wings&) const = default;
};

Wings classifyRed() {
  Wings w;
  classifyRedPawns(w.a, w.e, w.i);
  return w;
}
Wings byZoneRed() {
  Wings w;
  countRedPawnsByZone(w.a, w.e, w.i);
  return w;
}

TEST(PawnFinders, EverythingIsZeroWithoutPawns) {
  // The black pawn on e3 must not be taken for a red one.
  setPosition({{RK, "e0"}, {BK, "e9"}, {28, "e3"}}, Red);
  EXPECT_EQ(classifyRed(), (Wings{0, 0, 0}));
  EXPECT_EQ(byZoneRed(), (Wings{0, 0, 0}));
  EXPECT_EQ(firstRedPawn(), 0);
  EXPECT_EQ(firstRedPawnBelow(9), 0);
  EXPECT_EQ(firstRedPawnAbove(-1), 0);
  EXPECT_EQ(firstRedPawnFromRank(0), 0);
  EXPECT_EQ(countRedAdvancedPawns(), 0);
  EXPECT_EQ(countRedDangerousPawns(), 0);
  EXPECT_EQ(hasRedPawnOnPalaceWing(0), 0);
}

TEST(PawnFinders, BackRankPawnIsClassifiedButNotCountedByZone) {
  setPosition({{RK, "e0"}, {BK, "e8"}, {12, "c9"}, {13, "e6"}, {14, "h5"}, {15, "b7"}, {16, "a3"}},
              Red);
  EXPECT_EQ(classifyRed(), (Wings{2, 1, 1}));  // a3 is on red's half
  EXPECT_EQ(byZoneRed(), (Wings{1, 1, 1}));
}

// Above and Below are strict: Above(3) passes over pawn 13, whose value is 3, and returns 15,
// while Below(0) finds nothing although pawn 12 has value 0. The index decides between qualifying
// pawns, not the value, so Above(0) gives 13 and not 14, which is nearer the back rank.
TEST(PawnFinders, FindersTakeTheLowestIndexThatQualifies) {
  // Pawn ranks: 12 on g3 -> 0, 13 on e7 -> 3, 14 on c9 -> 1, 15 on a5 -> 5.
  setPosition({{RK, "e0"}, {BK, "f9"}, {12, "g3"}, {13, "e7"}, {14, "c9"}, {15, "a5"}}, Red);
  EXPECT_EQ(firstRedPawn(), 12);
  EXPECT_EQ(firstRedPawnBelow(4), 12);  // the home pawn counts as rank 0
  EXPECT_EQ(firstRedPawnBelow(0), 0);
  EXPECT_EQ(firstRedPawnAbove(0), 13);
  EXPECT_EQ(firstRedPawnAbove(3), 15);
  EXPECT_EQ(firstRedPawnAbove(5), 0);
  EXPECT_EQ(firstRedPawnFromRank(4), 15);
  EXPECT_EQ(firstRedPawnFromRank(1), 13);
  EXPECT_EQ(firstRedPawnFromRank(6), 0);
  EXPECT_EQ(countRedAdvancedPawns(), 2);  // e7 and a5; c9 is rank value 1
}

// The value is not monotonic in the pawn's advance: b8 gives 2 and c3 gives 0, both below 4, but
// c5 gives 5.
TEST(PawnFinders, BelowFindsAPawnAtHomeAsWellAsOneDeepInTheEnemyCamp) {
  setPosition({{RK, "e0"}, {BK, "e9"}, {14, "b8"}}, Red);
  EXPECT_EQ(firstRedPawnBelow(4), 14);
  setPosition({{RK, "e0"}, {BK, "e9"}, {14, "c3"}}, Red);
  EXPECT_EQ(firstRedPawnBelow(4), 14);
  setPosition({{RK, "e0"}, {BK, "e9"}, {14, "c5"}}, Red);
  EXPECT_EQ(firstRedPawnBelow(4), 0);
}

TEST(PawnFinders, PalaceWingCodes) {
  setPosition({{RK, "e0"}, {BK, "e9"}, {12, "g7"}, {29, "c2"}}, Red);
  EXPECT_EQ(hasRedPawnOnPalaceWing(1), 1);
  EXPECT_EQ(hasRedPawnOnPalaceWing(2), 0);
  EXPECT_EQ(hasBlackPawnOnPalaceWing(8), 1);
  EXPECT_EQ(hasBlackPawnOnPalaceWing(4), 0);
  setPosition({{RK, "e0"}, {BK, "e9"}, {12, "g9"}, {13, "e8"}}, Red);  // not wing squares
  // Code 0 answers 1 here although neither pawn is on a wing square, whereas with no red pawn at
  // all it answers 0. Black's codes 4 and 8 give 0 for red.
  for (int code : {0, 1, 2, 4, 8}) EXPECT_EQ(hasRedPawnOnPalaceWing(code), code == 0) << code;
}

// Everything the red finders answer, and the black twins on the mirror.
std::vector<int> redAnswers() {
  std::vector<int> out;
  Wings w;
  classifyRedPawns(w.a, w.e, w.i);
  out.insert(out.end(), {w.a, w.e, w.i});
  countRedPawnsByZone(w.a, w.e, w.i);
  out.insert(out.end(), {w.a, w.e, w.i});
  out.insert(out.end(), {countRedAdvancedPawns(), countRedDangerousPawns(), firstRedPawn()});
  for (int code : {1, 2}) out.push_back(hasRedPawnOnPalaceWing(code));
  for (int n = -1; n <= 7; ++n)
    out.insert(out.end(), {firstRedPawnFromRank(n), firstRedPawnAbove(n), firstRedPawnBelow(n)});
  return out;
}

// Must push its answers in the same order as redAnswers, since the lists are compared slot by
// slot.
std::vector<int> blackAnswersAsRed() {
  std::vector<int> out;
  Wings w;
  classifyBlackPawns(w.a, w.e, w.i);
  out.insert(out.end(), {w.a, w.e, w.i});
  countBlackPawnsByZone(w.a, w.e, w.i);
  out.insert(out.end(), {w.a, w.e, w.i});
  // Maps a black index to its red twin, 28 to 12, and keeps 0 as "none", which would otherwise
  // become -16.
  auto red = [](PieceIndex p) { return p == 0 ? 0 : p - 16; };
  out.insert(out.end(),
             {countBlackAdvancedPawns(), countBlackDangerousPawns(), red(firstBlackPawn())});
  // Codes 4 and 8 stand opposite red's 1 and 2, in that order.
  for (int code : {4, 8}) out.push_back(hasBlackPawnOnPalaceWing(code));
  // Pawn values run from 0 to 6, so the limits go one step past either end.
  for (int n = -1; n <= 7; ++n)
    out.insert(out.end(), {red(firstBlackPawnFromRank(n)), red(firstBlackPawnAbove(n)),
                           red(firstBlackPawnBelow(n))});
  return out;
}

TEST(PawnFinders, BlackFindersMirrorTheRedOnes) {
  std::mt19937 rng(2111);
  // Builds the tables that placePieces needs; the loop never calls setPosition.
  test::setStartPosition();
  for (int i = 0; i < 2000; ++i) {
    const test::Placement pieces = test::randomPlacement(rng);
    test::placePieces(pieces, Red);
    const std::vector<int> red = redAnswers();
    test::placePieces(test::colourMirrored(pieces), Black);
    ASSERT_EQ(blackAnswersAsRed(), red) << i;
  }
}

}  // namespace
}  // namespace cc
