/*
 * Checks the pawn counts that depend on how far a pawn still is from the enemy's back rank, less a
 * deduction for pawns held back on their start files. Hand-built positions pin down the thresholds
 * and the blocking patterns for red; random positions then require black's counters to repeat
 * red's answers on the colour-mirrored board. The counters take no position argument, so they must
 * be called after the pieces they should see are placed.
 */
#include <gtest/gtest.h>

#include <random>

#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/position/board.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

using test::setPosition;

constexpr PieceIndex RK = piece::RedKing, BK = piece::BlackKing;
// Black's indices lie 16 above red's: 12 and 28 are the same pawn of either side.
constexpr PieceIndex RP1 = 12, RP2 = 13, BP1 = 28, BP2 = 29, BE1 = 20, BE2 = 21, RE1 = 4;

TEST(PawnCounters, NoPawnGivesZeroBeforeAnyPattern) {
  setPosition({{RK, "e0"}, {BK, "e9"}, {BP1, "a5"}, {BE1, "a7"}, {BE2, "e7"}}, Red);
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(countRedPawnsAbove(n), 0) << n;
  EXPECT_EQ(countRedPawnsNotOnLastRank(), 0);
}

// A pawn on rank 3 has value 0 and is not above 0, yet its deduction still applies: 0 - 1 = -1. A
// count can therefore be negative.
TEST(PawnCounters, AHomePawnHeldBackIsSubtractedThoughNotCounted) {
  setPosition({{RK, "e0"}, {BK, "e9"}, {RP1, "a3"}, {BP1, "a5"}}, Red);
  EXPECT_EQ(countRedPawnsAbove(0), -1);
}

TEST(PawnCounters, PawnsAboveCountsByPawnRank) {
  // Values 6 (i4), 5 (e5), 3 (c7), 1 (g9); none held back.
  setPosition({{RK, "e0"}, {BK, "d9"}, {12, "i4"}, {13, "e5"}, {14, "c7"}, {15, "g9"}}, Red);
  // Off the start rank a red pawn's value is 10 minus its rank, and it counts when that is
  // strictly greater than n: at n = 3 the c7 pawn (value 3) drops out, leaving i4 and e5.
  const int expected[10] = {4, 3, 3, 2, 2, 1, 0, 0, 0, 0};
  for (int n = 0; n <= 9; ++n) EXPECT_EQ(countRedPawnsAbove(n), expected[n]) << n;
  EXPECT_EQ(countRedPawnsAbove(-1), 4);
  EXPECT_EQ(countRedPawnsNotOnLastRank(), 3);  // g9 is on black's back rank
}

TEST(PawnCounters, HomePawnsAreNotOnTheLastRankYetCountNothing) {
  setPosition({{RK, "e0"}, {BK, "e9"}, {RP1, "a3"}, {RP2, "c3"}}, Red);
  EXPECT_EQ(countRedPawnsNotOnLastRank(), 0);
}

struct BlockCase {
  const char* name;
  std::initializer_list<std::pair<PieceIndex, const char*>> extra;
  int expected;  // countRedPawnsAbove(0): pawns on ranks 3 and 4 count 0 or 1
};

// Each result is the number of red pawns off rank 3 minus the deductions. With c3 and c4 against
// c5 and d4, c4 counts 1 and the file costs 1 only once, giving 0. An elephant on e7 holds back c
// or g, not both: c has first claim, and g gets it when c is already held by other means or has no
// pawn.
TEST(PawnCounters, HeldBackPatterns) {
  const BlockCase cases[] = {
      {"black pawn in front", {{RP1, "e4"}, {BP1, "e6"}}, 0},
      {"black pawn just across", {{RP1, "e3"}, {BP1, "e5"}}, -1},
      {"neighbour from the start rank", {{RP1, "c3"}, {BP1, "d4"}}, -1},
      {"neighbour on the a side", {{RP1, "c3"}, {BP1, "b4"}}, -1},
      {"neighbour rule needs the start rank", {{RP1, "c4"}, {BP1, "d4"}}, 1},
      {"edge file has one neighbour", {{RP1, "a3"}, {BP1, "b4"}}, -1},
      {"edge file i", {{RP1, "i3"}, {BP1, "h4"}}, -1},
      {"not a start file", {{RP1, "b3"}, {BP1, "b5"}}, 0},
      {"elephant on the c edge", {{RP1, "c4"}, {BE1, "a7"}}, 0},
      {"elephant on the g edge", {{RP1, "g3"}, {BE1, "i7"}}, -1},
      {"elephant guards only c and g", {{RP1, "e3"}, {BE1, "e7"}}, 0},
      {"one subtraction per file", {{RP1, "c3"}, {RP2, "c4"}, {BP1, "c5"}, {BP2, "d4"}}, 0},
      {"centre elephant serves c first", {{RP1, "c3"}, {RP2, "g3"}, {BE1, "e7"}}, -1},
      {"then g once a7 served c", {{RP1, "c3"}, {RP2, "g3"}, {BE1, "a7"}, {BE2, "e7"}}, -2},
      {"g takes it when c needs none", {{RP1, "c3"}, {RP2, "g3"}, {BP1, "c5"}, {BE1, "e7"}}, -2},
      {"c without a pawn leaves it to g", {{RP2, "g3"}, {BE1, "e7"}}, -1},
      {"a red elephant is no blocker", {{RP1, "c3"}, {RE1, "a7"}}, 0},
  };
  for (const BlockCase& c : cases) {
    std::vector<std::pair<PieceIndex, Square>> pieces = {{RK, test::sq("d0")}, {BK, test::sq("f9")}};
    for (auto [p, name] : c.extra) pieces.emplace_back(p, test::sq(name));
    test::setStartPosition();  // builds the tables placePieces relies on
    test::placePieces(pieces, Red);
    EXPECT_EQ(countRedPawnsAbove(0), c.expected) << c.name;
  }
}

// The black counters on the colour-mirrored position give the red answers.
TEST(PawnCounters, BlackCountersMirrorTheRedOnes) {
  std::mt19937 rng(2221);
  test::setStartPosition();
  for (int i = 0; i < 2000; ++i) {
    const test::Placement pieces = test::randomPlacement(rng);
    test::placePieces(pieces, Red);
    // Slots 0 to 9 hold the answers by threshold and slot 10 the last-rank count, saved because
    // the mirrored placement replaces the board.
    int red[11];
    for (int n = 0; n <= 9; ++n) red[n] = countRedPawnsAbove(n);
    red[10] = countRedPawnsNotOnLastRank();
    test::placePieces(test::colourMirrored(pieces), Black);
    for (int n = 0; n <= 9; ++n) ASSERT_EQ(countBlackPawnsAbove(n), red[n]) << i << " n " << n;
    ASSERT_EQ(countBlackPawnsNotOnLastRank(), red[10]) << i;
  }
}

}  // namespace
}  // namespace cc
