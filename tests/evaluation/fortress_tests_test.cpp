#include <gtest/gtest.h>

#include <random>

#include "cc_engine/evaluation/fortress_tests.h"
#include "cc_engine/position/board.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RE1 = 4, RE2 = 5, RH1 = 6, RR1 = 8, RR2 = 9,
                     RC1 = 10, RP1 = 12, RP2 = 13;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BR1 = 24, BC1 = 26,
                     BP1 = 28;

struct Case {
  const char* name;
  test::NamedPlacement pieces;
  int expected;
};

// Each case is checked as written (red's test) and on its colour mirror with
// the other side to move (black's twin), which must give the same answer.
template <typename Test>
void expectBothColours(const Case& c, Test redTest, Test blackTest) {
  const test::Placement red = test::placement(c.pieces);
  test::setPosition(red, Red);
  EXPECT_EQ(redTest(), c.expected) << c.name;
  test::setPosition(test::colourMirrored(red), Black);
  EXPECT_EQ(blackTest(), c.expected) << c.name << " (black's twin)";
}

TEST(WinningMaterial, StatedCases) {
  const Case cases[] = {
      {"a lone horse against an advisor", {{RK, "e0"}, {RH1, "h2"}, {BK, "e9"}, {BA1, "d9"}}, 0},
      {"a lone horse against a pawn", {{RK, "e0"}, {RH1, "h2"}, {BK, "e9"}, {BP1, "a6"}}, 0},
      {"a lone horse against a bare king", {{RK, "e0"}, {RH1, "h2"}, {BK, "e9"}}, 1},
      {"two pawns against two advisors and an elephant",
       {{RK, "e0"}, {RP1, "e6"}, {RP2, "c6"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BE1, "c9"}},
       0},
      {"a lone chariot against a holding fortress",
       {{RK, "d0"}, {RR1, "a4"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "f7"}, {BE1, "e7"}, {BE2, "c9"}},
       0},
      {"a lone chariot against a chariot under the king on rank 8",
       {{RK, "d0"}, {RR1, "a4"}, {BK, "e8"}, {BR1, "e6"}},
       0},
      {"the chariot right in front of a king at home does not hold",
       {{RK, "d0"}, {RR1, "a4"}, {BK, "e9"}, {BR1, "e8"}},
       1},
      {"a lone chariot with the second one of the pair",
       {{RK, "d0"}, {RR2, "a4"}, {BK, "e8"}, {BR1 + 1, "e6"}},
       0},
      // With no enemy cannon on the board the facing-cannon rule has no
      // square to read and gives way.
      {"a lone cannon with an advisor, no enemy cannon",
       {{RK, "e0"}, {RA1, "e1"}, {RC1, "a4"}, {BK, "e9"}, {BA1, "e8"}},
       1},
      {"a lone cannon against a cannon facing the king",
       {{RK, "e0"}, {RA1, "e1"}, {RC1, "a4"}, {BK, "e9"}, {BC1, "e8"}},
       0},
      {"the facing cannon on e8 with a corner advisor does not hold",
       {{RK, "e0"}, {RA1, "e1"}, {RC1, "a4"}, {BK, "e9"}, {BC1, "e8"}, {BA1, "d9"}},
       1},
      {"a cannon without advisors and pawns",
       {{RK, "e0"}, {RC1, "a4"}, {BK, "e9"}},
       0},
      {"a chariot with a pawn is always enough",
       {{RK, "e0"}, {RR1, "a4"}, {RP1, "a6"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "f7"}, {BE1, "e7"},
        {BE2, "c9"}},
       1},
  };
  for (const Case& c : cases) {
    expectBothColours(c, redHasWinningMaterial, blackHasWinningMaterial);
  }
}

// A lone horse with two pawns: a pawn on g4 (or c4) facing the elephants of
// its wing, with one of the squares beside their eye free, wins nothing.
// Pawns alone against full guards need three attackers across the river.
TEST(WinningMaterial, LoneHorseWithTwoPawnsAndPawnsAgainstFullGuards) {
  constexpr PieceIndex RP3 = 14, BP2 = 29;
  const Case cases[] = {
      {"g4 pawn facing the i7 and e7 elephants",
       {{RK, "e0"}, {RH1, "h2"}, {RP1, "g4"}, {RP2, "a3"}, {BK, "e9"}, {BE1, "i7"}, {BE2, "e7"}}, 0},
      {"c4 pawn facing the a7 and e7 elephants",
       {{RK, "e0"}, {RH1, "h2"}, {RP1, "c4"}, {RP2, "i3"}, {BK, "e9"}, {BE1, "a7"}, {BE2, "e7"}}, 0},
      {"g4 pawn with both squares beside the eye taken",
       {{RK, "e0"}, {RH1, "h2"}, {RP1, "g4"}, {RP2, "a3"}, {BK, "e9"}, {BE1, "i7"}, {BE2, "e7"}, {BP1, "f6"},
        {BP2, "h6"}},
       1},
      {"g4 pawn with the e7 elephant gone to c9",
       {{RK, "e0"}, {RH1, "h2"}, {RP1, "g4"}, {RP2, "a3"}, {BK, "e9"}, {BE1, "i7"}, {BE2, "c9"}}, 1},
      {"two pawns across against full guards",
       {{RK, "e0"}, {RP1, "c6"}, {RP2, "g6"}, {RP3, "a3"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BE1, "c9"},
        {BE2, "g9"}},
       0},
      {"three pawns across against full guards",
       {{RK, "e0"}, {RP1, "c6"}, {RP2, "g6"}, {RP3, "e6"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BE1, "c9"},
        {BE2, "g9"}},
       1},
  };
  for (const Case& c : cases) {
    expectBothColours(c, redHasWinningMaterial, blackHasWinningMaterial);
  }
}

// Red: king e0, advisors d0 and f0, elephants c0 and g0 unless a case says
// otherwise; black: king d9.
TEST(Fortress, IntactStatedCases) {
  const Case cases[] = {
      {"all four guards at home",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "g0"}, {BK, "d9"}},
       1},
      {"an advisor short",
       {{RK, "e0"}, {RA1, "d0"}, {RE1, "c0"}, {RE2, "g0"}, {BK, "d9"}},
       0},
      {"an elephant short",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {BK, "d9"}},
       0},
      // The advisor on f2 hangs to the chariot on f6.
      {"linked elephants skip the guard tests",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f2"}, {RE1, "e2"}, {RE2, "c0"}, {BK, "d9"}, {BR1, "f6"}},
       1},
      {"unlinked elephants leave the hanging advisor to be found",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f2"}, {RE1, "e2"}, {RE2, "a2"}, {BK, "d9"}, {BR1, "f6"}},
       0},
      // The elephant on g4 hangs to the chariot on g7.
      {"the second elephant is not looked at when the first is safe",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "d0"}, {RE1, "c0"}, {RE2, "g4"}, {BK, "d9"}, {BR1, "g7"}},
       1},
      {"the first elephant hanging",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "d0"}, {RE1, "g4"}, {RE2, "c0"}, {BK, "d9"}, {BR1, "g7"}},
       0},
  };
  for (const Case& c : cases) expectBothColours(c, isRedFortressIntact, isBlackFortressIntact);
}

// Red's own mating line on a black king at home fails red's test although
// its guards are safe; black's twin has no such step.
TEST(Fortress, RedKingAndChariotMatingLine) {
  struct Row {
    const char* name;
    test::NamedPlacement extra;
    int red;
  } rows[] = {
      {"chariot on h3, f file open", {{RR1, "h3"}}, 0},
      {"the second chariot when the first is gone", {{RR2, "h3"}}, 0},
      {"no chariot at all", {}, 1},
      {"f file closed", {{RR1, "h3"}, {RP1, "f5"}}, 1},
      {"chariot on the other wing", {{RR1, "b3"}}, 1},
  };
  for (const Row& row : rows) {
    test::NamedPlacement pieces = {{RK, "f1"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"},
                                   {RE2, "g0"}, {BK, "e9"}};
    pieces.insert(pieces.end(), row.extra.begin(), row.extra.end());
    const test::Placement red = test::placement(pieces);
    test::setPosition(red, Red);
    EXPECT_EQ(isRedFortressIntact(), row.red) << row.name;
    test::setPosition(test::colourMirrored(red), Black);
    EXPECT_EQ(isBlackFortressIntact(), 1) << row.name << " (black's twin)";
  }
}

TEST(Fortress, HoldingStatedCases) {
  const Case cases[] = {
      {"an advisor short",
       {{RK, "e0"}, {RA1, "e1"}, {RE1, "e2"}, {RE2, "c0"}, {BK, "d9"}},
       0},
      {"king, advisor and elephant on the e file with the pair",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "f2"}, {RE1, "e2"}, {RE2, "c0"}, {BK, "d9"}, {BR1, "a1"}},
       1},
      {"advisors on e1 and d0 with the king in the far corner",
       {{RK, "f0"}, {RA1, "e1"}, {RA2, "d0"}, {RE1, "a2"}, {RE2, "i2"}, {BK, "d9"}, {BR1, "b5"}},
       1},
      // The black king on f8 with the f file open to f0 and the chariot on
      // h5 crossing onto e0's rank at h0, which no red piece defends.
      {"the enemy king's open file and an undefended crossing",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "d0"}, {RE1, "a2"}, {RE2, "i2"}, {BK, "f8"}, {BR1, "h5"}},
       0},
      {"the same with no enemy chariot",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "d0"}, {RE1, "a2"}, {RE2, "i2"}, {BK, "f8"}},
       1},
  };
  for (const Case& c : cases) expectBothColours(c, isRedFortressHolding, isBlackFortressHolding);
}

// Over random positions the black twins on the colour mirror answer as the
// red tests do; the red intact test's own last step is left out by keeping
// the black king off e9.
TEST(Fortress, BlackTwinsMirrorTheRedTests) {
  std::mt19937 rng(2106);
  int fourGuards = 0;
  for (int i = 0; i < 400; ++i) {
    test::RandomPositionOptions options;
    options.toMove = Side(i & 1);
    options.keepProbability = 0.5 + 0.1 * (i % 5);
    options.crowding = i % 3 == 0 ? test::Crowding::Spread : test::Crowding::AroundEnemyKing;
    const test::Placement pieces = test::randomPlacement(rng, options);
    test::setPositionKeepingTables(pieces, options.toMove);
    const int win = redHasWinningMaterial(), holding = isRedFortressHolding();
    const int intact = isRedFortressIntact();
    const bool blackKingHome = posPiece[BK] == test::sq("e9");
    fourGuards += pieceCountOfKind[1] + pieceCountOfKind[2] == 4;
    test::setPositionKeepingTables(test::colourMirrored(pieces), opponent(options.toMove));
    ASSERT_EQ(blackHasWinningMaterial(), win) << i;
    ASSERT_EQ(isBlackFortressHolding(), holding) << i;
    if (!blackKingHome) {
      ASSERT_EQ(isBlackFortressIntact(), intact) << i;
    }
  }
  EXPECT_GT(fourGuards, 40);  // the fortress paths were walked
}

}  // namespace
}  // namespace cc
