#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "cc_engine/evaluation/zone_pressure.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

constexpr PieceIndex RK = 1, RH1 = 6, RR1 = 8, RR2 = 9, RC1 = 10, RC2 = 11, RP1 = 12;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BH1 = 22, BR1 = 24,
                     BR2 = 25, BC1 = 26, BP1 = 28;

std::pair<std::int32_t, std::int32_t> pressure(int redPawns = 0, int blackPawns = 0) {
  std::int32_t red = 0, black = 0;
  evalZonePressure(red, black, redPawns, blackPawns);
  return {red, black};
}

std::pair<std::int32_t, std::int32_t> pressureOf(const test::NamedPlacement& pieces) {
  test::setPosition(test::placement(pieces), Red);
  return pressure();
}

TEST(ZonePressure, TwoMajorsEachWithoutPawnsAddNothing) {
  const test::NamedPlacement cases[] = {
      {{RK, "e0"}, {RR1, "a8"}, {RR2, "b7"}, {BK, "e9"}, {BR1, "a1"}, {BR2, "b2"}},
      {{RK, "e0"}, {RR1, "c8"}, {RC1, "b7"}, {BK, "e9"}, {BH1, "c1"}, {BC1, "c3"}},
      {{RK, "e0"}, {RC1, "a9"}, {RC2, "b9"}, {BK, "e9"}, {BR1, "g1"}, {BC1, "h1"}},
  };
  for (const auto& c : cases) EXPECT_EQ(pressureOf(c), std::make_pair(0, 0));
}

// Three attackers on the a-d wing against a closed king (advisors e8 and d9,
// elephants c9 and e7, d8 empty): +50 for massing with a chariot, +100 for
// three more attackers than defenders, and nothing else from the section.
TEST(ZonePressure, ClosedKingEndsTheSectionAfterTheCount) {
  const test::NamedPlacement closed = {{RK, "e0"}, {RR1, "a8"}, {RR2, "b7"}, {RH1, "c6"},
                                       {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BE1, "c9"},
                                       {BE2, "e7"}};
  EXPECT_EQ(pressureOf(closed), std::make_pair(150, 0));
  // Without a chariot among the three the massing is worth 25.
  const test::NamedPlacement noChariot = {{RK, "e0"}, {RH1, "a8"}, {RH1 + 1, "b7"}, {RC1, "c6"},
                                          {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BE1, "c9"},
                                          {BE2, "e7"}};
  EXPECT_EQ(pressureOf(noChariot), std::make_pair(125, 0));
}

// A chariot alone on the wing, stuck on c8 behind a piece on c6: 20 for being
// alone without a horse, 75 more behind an enemy piece, 33 behind its own.
TEST(ZonePressure, LonelyChariotBehindAPiece) {
  test::NamedPlacement base = {{RK, "e0"}, {RR1, "c8"}, {RH1, "g2"}, {RC1, "h2"},
                               {BK, "e9"}, {BH1, "a9"}, {BC1, "i9"}};
  const auto alone = pressureOf(base).first;
  // The same chariot on its own half counts in no wing of the enemy half.
  test::NamedPlacement home = base;
  home[1].second = "c3";
  EXPECT_EQ(alone - pressureOf(home).first, -20);
  test::NamedPlacement enemyInFront = base;
  enemyInFront.push_back({BP1, "c6"});
  EXPECT_EQ(pressureOf(enemyInFront).first - alone, -75);
  test::NamedPlacement ownInFront = base;
  ownInFront.push_back({RP1, "c6"});
  EXPECT_EQ(pressureOf(ownInFront).first - alone, -33);
}

// The file mirror changes no result and the colour mirror exchanges them,
// over random positions crowded around either king.
// A king on the d-file with a red horse in the wing: with two attackers
// more than the wing's defenders (here the cannon on b9) both red chariots
// there add 183; with more still, one chariot adds 100 (and 75 for the
// horse). The sums are the section's whole result, the term named apart.
TEST(ZonePressure, HorseAndChariotsAgainstAKingOnTheDFile) {
  const test::NamedPlacement bothChariots = {{RK, "e0"}, {RR1, "a7"}, {RR2, "b6"}, {RH1, "c6"},
                                             {BK, "d9"}, {BC1, "b9"}};
  const test::NamedPlacement oneChariot = {{RK, "e0"}, {RR1, "a7"}, {RC1, "b7"}, {RH1, "c6"}, {BK, "d9"}};
  EXPECT_EQ(pressureOf(bothChariots).first, 575 + 183);
  EXPECT_EQ(pressureOf(oneChariot).first, 1000 + 100);
}

TEST(ZonePressure, MirrorProperties) {
  std::mt19937 rng(2107);
  int nonZero = 0;
  for (int i = 0; i < 500; ++i) {
    test::RandomPositionOptions options;
    options.toMove = Side(i & 1);
    options.keepProbability = 0.5 + 0.1 * (i % 5);
    options.crowding = test::crowdingInTurn(i);
    const test::Placement pieces = test::randomPlacement(rng, options);
    const int redArg = i % 4 < 2, blackArg = i % 2;
    test::setPositionKeepingTables(pieces, options.toMove);
    const auto original = pressure(redArg, blackArg);
    nonZero += original.first != 0 || original.second != 0;
    test::setPositionKeepingTables(test::fileMirrored(pieces), options.toMove);
    ASSERT_EQ(pressure(redArg, blackArg), original) << i << " file mirror";
    test::setPositionKeepingTables(test::colourMirrored(pieces), opponent(options.toMove));
    ASSERT_EQ(pressure(blackArg, redArg), std::make_pair(original.second, original.first))
        << i << " colour mirror";
  }
  EXPECT_GT(nonZero, 250);
}

}  // namespace
}  // namespace cc
