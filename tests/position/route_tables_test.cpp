/*
 * Checks the horse and elephant lookup tables, indexed by a from-to square pair, and the advisor
 * and elephant square masks. One set-up call fills the tables for the whole fixture, and the tests
 * then only read them, so they can run in any order. Hand-picked cases pin down single entries and
 * the order of routes. Sweeps over the index range then compare entries with board geometry or,
 * for routes, with the horse legs, so the route sweep relies on the leg tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/fixed_tables.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::sq;

class RouteTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { initHorseRouteTables(); }
};

// Direction matters: the leg belongs to the start square, so e0 to g1 gives f0 while g1 to e0
// gives f1.
int at(const char* from, const char* to) { return pairIndex(sq(from), sq(to)); }

TEST_F(RouteTables, HorseLegsOfSingleSteps) {
  struct Case {
    const char *from, *to, *leg;
  };
  for (const Case& c : {Case{"e0", "f2", "e1"}, Case{"e0", "d2", "e1"}, Case{"e0", "g1", "f0"},
                        Case{"a0", "b2", "a1"}, Case{"b9", "c7", "b8"}, Case{"i5", "g4", "h5"}})
    EXPECT_EQ(horseLeg[at(c.from, c.to)], sq(c.leg)) << c.from << "-" << c.to;
  // Two files and two ranks, a straight step and a null move are no horse jumps, so their entry is
  // 0.
  for (auto [from, to] : {std::pair{"b0", "d2"}, {"a0", "c2"}, {"e0", "e2"}, {"a0", "a0"}})
    EXPECT_EQ(horseLeg[at(from, to)], 0) << from << "-" << to;
}

// The loops also visit numbers off the board, where the entry must be 0. File and rank are taken
// only when both squares are on the board.
TEST_F(RouteTables, HorseLegsExactlyOnTheBoardsHorseSteps) {
  int steps = 0;
  for (int a = 0; a < kPairStride; ++a)
    for (int b = 0; b < kPairStride; ++b) {
      const int leg = horseLeg[pairIndex(a, b)];
      const bool both = isPlayingSquare(a) && isPlayingSquare(b);
      const int df = both ? fileOf(b) - fileOf(a) : 0, dr = both ? rankOf(b) - rankOf(a) : 0;
      const bool jump = both && ((std::abs(df) == 1 && std::abs(dr) == 2) ||
                                 (std::abs(df) == 2 && std::abs(dr) == 1));
      ASSERT_EQ(leg != 0, jump) << a << "-" << b;
      if (!jump) continue;
      ++steps;
      // One orthogonal step from the start along the long side of the jump.
      const int legFile = fileOf(a) + (std::abs(df) == 2 ? df / 2 : 0);
      // Only the side of length 2 moves the leg. From e0 to g1, df is 2 and dr is 1, so the leg is
      // one file over on the same rank, f0.
      const int legRank = rankOf(a) + (std::abs(dr) == 2 ? dr / 2 : 0);
      EXPECT_EQ(leg, squareAt(legFile, legRank)) << a << "-" << b;
    }
  // Horse moves on an empty 9x10 board.
  EXPECT_EQ(steps, 508);
}

// In legXY, X is the route and Y the jump. For b0 to b4 over a2, b1 blocks the first jump and a3
// the second.
struct RouteCase {
  const char *from, *to, *middle1, *leg11, *leg12, *middle2, *leg21, *leg22;
};

// The order of the two routes is fixed here; in these cases the middle nearer file a comes first.
TEST_F(RouteTables, TwoStepRoutesInTheirOrder) {
  for (const RouteCase& c : {RouteCase{"b0", "b4", "a2", "b1", "a3", "c2", "b1", "c3"},
                             RouteCase{"e0", "e2", "c1", "d0", "d1", "g1", "f0", "f1"},
                             RouteCase{"e5", "f6", "d7", "e6", "e7", "g4", "f5", "g5"}}) {
    const int i = at(c.from, c.to);
    SCOPED_TRACE(std::string(c.from) + "-" + c.to);
    EXPECT_EQ(horseRoute1[i], makeMoveValue(sq(c.from), sq(c.middle1)));
    EXPECT_EQ(horseRoute1Leg1[i], sq(c.leg11));
    EXPECT_EQ(horseRoute1Leg2[i], sq(c.leg12));
    EXPECT_EQ(horseRoute2[i], makeMoveValue(sq(c.from), sq(c.middle2)));
    EXPECT_EQ(horseRoute2Leg1[i], sq(c.leg21));
    EXPECT_EQ(horseRoute2Leg2[i], sq(c.leg22));
  }
  for (auto [from, to] : {std::pair{"b0", "d2"}, {"c0", "e2"}, {"e0", "e0"}}) {
    EXPECT_EQ(horseRoute1[at(from, to)], 0u) << from << "-" << to;
    EXPECT_EQ(horseRoute2[at(from, to)], 0u) << from << "-" << to;
  }
}

TEST_F(RouteTables, RoutesAreExactlyTheTwoStepPathsOfTheBoard) {
  int withRoute = 0, withTwo = 0;
  for (Square s = 0; s < kPairStride; ++s)
    for (Square t = 0; t < kPairStride; ++t) {
      const int i = pairIndex(s, t);
      std::set<Square> middles;  // every M one jump from both s and t
      // Equal squares are left out, since jumping out and back would give a middle for every jump.
      if (isPlayingSquare(s) && isPlayingSquare(t) && s != t)
        for (Square m = kFirstPlayingSquare; m <= kLastPlayingSquare; ++m)
          if (horseLeg[pairIndex(s, m)] && horseLeg[pairIndex(m, t)]) middles.insert(m);
      ASSERT_LE(middles.size(), 2u);
      std::set<Square> stored;
      // A route stores only its first jump, so the target of that move is the middle square.
      for (Move r : {horseRoute1[i], horseRoute2[i]})
        if (r != 0) {
          EXPECT_EQ(moveFrom(r), s);
          stored.insert(moveTo(r));
        }
      // A set ignores order and repeats; the order is pinned by the test above, the number of
      // second routes by the final count.
      ASSERT_EQ(stored, middles) << s << "-" << t;
      if (horseRoute1[i]) {
        ++withRoute;
        EXPECT_EQ(horseRoute1Leg1[i], horseLeg[pairIndex(s, moveTo(horseRoute1[i]))]);
        EXPECT_EQ(horseRoute1Leg2[i], horseLeg[pairIndex(moveTo(horseRoute1[i]), t)]);
      } else {
        // A lone route sits in the first slot, so an empty first slot means an empty second one.
        EXPECT_EQ(horseRoute2[i], 0u);
        EXPECT_EQ(horseRoute1Leg1[i] | horseRoute1Leg2[i], 0);
      }
      if (horseRoute2[i]) {
        ++withTwo;
        EXPECT_EQ(horseRoute2Leg1[i], horseLeg[pairIndex(s, moveTo(horseRoute2[i]))]);
        EXPECT_EQ(horseRoute2Leg2[i], horseLeg[pairIndex(moveTo(horseRoute2[i]), t)]);
      } else {
        EXPECT_EQ(horseRoute2Leg1[i] | horseRoute2Leg2[i], 0);
      }
    }
  EXPECT_EQ(withRoute, 1708);
  EXPECT_EQ(withTwo, 1000);
}

TEST_F(RouteTables, ElephantEyes) {
  struct Case {
    const char *from, *to, *eye;
  };
  // The target need not be an elephant square: c4 to a6 crosses the river and still has the eye
  // b5.
  for (const Case& c : {Case{"c0", "e2", "d1"}, Case{"e2", "c4", "d3"}, Case{"a2", "c0", "b1"},
                        Case{"c4", "a6", "b5"}, Case{"g5", "e3", "f4"}, Case{"e7", "g9", "f8"}})
    EXPECT_EQ(elephantEye[at(c.from, c.to)], sq(c.eye)) << c.from << "-" << c.to;
  // Not from an elephant square, not an elephant step, or off the board.
  for (auto [from, to] : {std::pair{"e4", "c2"}, {"c0", "c2"}, {"c0", "a0"}, {"a2", "a4"}})
    EXPECT_EQ(elephantEye[at(from, to)], 0) << from << "-" << to;
}

TEST_F(RouteTables, ElephantEyesOnlyFromElephantSquaresAndOnTheMidpoint) {
  int entries = 0;
  for (Square a = 0; a < kPairStride; ++a)
    for (Square b = 0; b < kPairStride; ++b) {
      const int eye = elephantEye[pairIndex(a, b)];
      const bool from = isPlayingSquare(a) && (redElephantSquares[a] || blackElephantSquares[a]);
      const bool step = from && isPlayingSquare(b) && std::abs(fileOf(b) - fileOf(a)) == 2 &&
                        std::abs(rankOf(b) - rankOf(a)) == 2;
      ASSERT_EQ(eye != 0, step) << a << "-" << b;
      if (step) {
        ++entries;
        // Square numbers grow evenly along files and ranks, so the average of two squares two
        // files and two ranks apart is the square between them.
        EXPECT_EQ(eye, (a + b) / 2);
      }
    }
  // Per side: c0, g0, a2, i2 two steps each, e2 four, c4 and g4 four each
  // (two of them across the river).
  EXPECT_EQ(entries, 2 * 20);
}

TEST(AdvisorAndElephantSquares, ExactlyTheListedSquares) {
  struct Case {
    const std::array<std::uint8_t, kSquareTableSize>* table;
    std::set<std::string> squares;
  };
  const Case cases[] = {
      {&redAdvisorSquares, {"d0", "f0", "e1", "d2", "f2"}},
      {&blackAdvisorSquares, {"d7", "f7", "e8", "d9", "f9"}},
      {&redElephantSquares, {"c0", "g0", "a2", "e2", "i2", "c4", "g4"}},
      {&blackElephantSquares, {"c9", "g9", "a7", "e7", "i7", "c5", "g5"}},
  };
  for (const Case& c : cases) {
    std::set<std::string> found;
    for (int s = 0; s < kSquareTableSize; ++s) {
      if (!(*c.table)[s]) continue;
      // File and rank give a valid name such as d0 only for a playing square, so this stops the
      // test before the conversion.
      ASSERT_TRUE(isPlayingSquare(s)) << s;
      EXPECT_EQ((*c.table)[s], 1);
      found.insert({static_cast<char>('a' + fileOf(s)), static_cast<char>('0' + rankOf(s))});
    }
    EXPECT_EQ(found, c.squares);
  }
}

}  // namespace
}  // namespace cc
