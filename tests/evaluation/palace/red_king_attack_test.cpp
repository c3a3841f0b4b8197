// The evaluators of black's attack on the red king, one table of hand-built
// positions per king square, each case with the values its terms state.
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

#include "cc_engine/evaluation/palace/red_king_evaluators.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/board.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::mv;
using test::setPosition;

constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RE1 = 4, RE2 = 5, RH1 = 6, RR1 = 8, RC1 = 10, RP1 = 12;
constexpr PieceIndex BK = 17, BA1 = 18, BE1 = 20, BH1 = 22, BH2 = 23, BR1 = 24, BR2 = 25, BC1 = 26, BC2 = 27;
constexpr PieceIndex BP1 = 28, BP2 = 29;

using Pieces = std::initializer_list<std::pair<PieceIndex, const char*>>;
using RedKingEvaluator = void (*)(ScoreRecord&);

struct Case {
  const char* name;
  Pieces pieces;
  Side toMove;
  std::int32_t blackSum;
  int threat = 0;       // the black threat flag afterwards
  Move threatMove = 0;  // checked when not 0
  std::int32_t redSum = 0;
  std::optional<int> horsesNear = std::nullopt;  // the record's count when not the board's
  std::uint8_t threatBefore = 0;
};

// The record's counts as the static evaluation fills them before the call.
int pawnsNearPalace() {
  int n = 0;
  for (PieceIndex p = BP1; p <= 32; ++p)
    if (posPiece[p] != 0 && blackPawnZone[posPiece[p]] != 0) ++n;
  return n;
}
int horsesNearPalace() {
  int n = 0;
  for (PieceIndex h : {BH1, BH2})
    if (posPiece[h] != 0 && blackKnightPost[posPiece[h]] != 0) ++n;
  return n;
}

ScoreRecord evaluate(RedKingEvaluator eval, const Case& c) {
  setPosition(c.pieces, c.toMove);
  ScoreRecord r{};
  r.blackPawnsInZone = static_cast<std::uint8_t>(pawnsNearPalace());
  r.blackKnightsOnPost = static_cast<std::uint8_t>(c.horsesNear.value_or(horsesNearPalace()));
  r.blackThreat = c.threatBefore;
  const test::PositionSnapshot before = test::snapshotPositionAndRecords();
  eval(r);
  const test::PositionSnapshot after = test::snapshotPositionAndRecords();
  EXPECT_TRUE(before == after) << c.name << ": " << test::describeDifference(before, after);
  return r;
}

void check(RedKingEvaluator eval, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    const ScoreRecord r = evaluate(eval, c);
    EXPECT_EQ(r.blackSum, c.blackSum) << c.name;
    EXPECT_EQ(r.redSum, c.redSum) << c.name;
    EXPECT_EQ(r.blackThreat, c.threat) << c.name;
    if (c.threatMove != 0) {
      EXPECT_EQ(test::moveText(r.blackThreatMove), test::moveText(c.threatMove)) << c.name;
    }
    EXPECT_EQ(r.redThreat, 0) << c.name;
  }
}

TEST(RedKingOnE0, StatedValues) {
  check(evalAttackOnRedKingE0,
        {
            {"no attacker near the palace", {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {BK, "d9"}}, Black, 0},
            {"a defended d0 advisor is worth 150",
             {{RK, "e0"}, {RA1, "d0"}, {RH1, "c2"}, {RE1, "e2"}, {BK, "e9"}, {BR1, "d5"}, {BR2, "b0"}},
             Red,
             150},
            {"a defended f0 advisor is worth 150 too",
             {{RK, "e0"}, {RA2, "f0"}, {RH1, "g2"}, {RE1, "e2"}, {BK, "e9"}, {BR1, "f5"}, {BR2, "h0"}},
             Red,
             150},
            {"the undefended d0 advisor, black to move",
             {{RK, "e0"}, {RA1, "d0"}, {RE1, "e2"}, {BK, "e9"}, {BR1, "d5"}, {BR2, "b0"}},
             Black,
             800},
            {"the undefended d0 advisor, red to move",
             {{RK, "e0"}, {RA1, "d0"}, {RE1, "e2"}, {BK, "e9"}, {BR1, "d5"}, {BR2, "b0"}},
             Red,
             450},
            {"two mate threats: 3500 then 350",
             {{RK, "e0"}, {RH1, "f0"}, {BK, "d9"}, {BH1, "c2"}, {BP1, "d1"}},
             Black,
             4000,
             1,
             mv("d1e1")},
            {"two mate threats with red to move: 350 each",
             {{RK, "e0"}, {RH1, "f0"}, {BK, "d9"}, {BH1, "c2"}, {BP1, "d1"}},
             Red,
             850,
             1,
             mv("d1e1")},
            {"a threat found before the call: 350 each",
             {{RK, "e0"}, {RH1, "f0"}, {BK, "d9"}, {BH1, "c2"}, {BP1, "d1"}},
             Black,
             850,
             1,
             mv("d1e1"),
             0,
             std::nullopt,
             1},
            {"no black horse near: the horse steps are skipped",
             {{RK, "e0"}, {RA2, "f0"}, {BK, "d9"}, {BH1, "g1"}, {BP1, "d1"}, {BP2, "f1"}},
             Black,
             200,
             0,
             0,
             0,
             0},
            {"a horse near: the pawn steps beside it",
             {{RK, "e0"}, {RA2, "f0"}, {BK, "d9"}, {BH1, "g1"}, {BP1, "d1"}, {BP2, "f1"}},
             Black,
             3750,
             1,
             mv("f1e1")},
            // A red piece on e1 between the facing kings, pinned by the black
            // king; the chariot far on a9 only opens the term. A horse gets
            // 25 + 100/3, then the weak bonus 25 + 37 + 100 x 2/6.
            {"a horse on e1 pinned by the black king",
             {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RH1, "e1"}, {BK, "e9"}, {BR1, "a9"}},
             Black,
             25 + 33 + 25 + 37 + 33},
            // A cannon there earns 100/3 and the strong bonus 50 + 100 x 2/3.
            {"a cannon on e1 pinned by the black king",
             {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RC1, "e1"}, {BK, "e9"}, {BR1, "a9"}},
             Black,
             33 + 50 + 66},
            // A chariot pinned by a chariot: 100/3 and the weak bonus without
            // the horse's 37, 25 + 100 x 2/6.
            {"a chariot on e1 pinned by a chariot",
             {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RR1, "e1"}, {BK, "d9"}, {BR1, "e5"}},
             Black,
             33 + 25 + 33},
            {"smothered checks: 3525 first, 375 after",
             {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RH1, "e1"}, {BK, "d9"}, {BH1, "h3"}},
             Black,
             3925,
             1},
            {"smothered checks with red to move",
             {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RH1, "e1"}, {BK, "d9"}, {BH1, "h3"}},
             Red,
             775,
             1},
        });
}

// A black chariot on f1 bears on the palace centre with a pawn on d1, or,
// against at most one advisor, with the other chariot reaching e1; on d1 it
// wants the pawn on f1, and the other chariot alone does not do. So the file
// mirrors below differ by that term alone: with an advisor on e1 it adds
// 50 x (2 + 2) for two chariots; with none, red to move, it is a mate threat
// (350) and 100 for the missing advisors.
TEST(RedKingOnE0, OnlyTheF1ChariotDoesWithoutThePawnBesideTheKing) {
  check(evalAttackOnRedKingE0,
        {
            {"f1 chariot, the other on b1, an advisor on e1",
             {{RK, "e0"}, {RA1, "e1"}, {BK, "d9"}, {BR1, "f1"}, {BR2, "b1"}, {BP1, "d2"}},
             Red,
             450},
            {"its mirror: d1 chariot, the other on h1",
             {{RK, "e0"}, {RA1, "e1"}, {BK, "f9"}, {BR1, "d1"}, {BR2, "h1"}, {BP1, "f2"}},
             Red,
             450 - 200},
            {"f1 chariot, the other on b1, no advisor",
             {{RK, "e0"}, {BK, "d9"}, {BR1, "f1"}, {BR2, "b1"}, {BP1, "d2"}},
             Red,
             1000,
             1},
            {"its mirror without an advisor",
             {{RK, "e0"}, {BK, "f9"}, {BR1, "d1"}, {BR2, "h1"}, {BP1, "f2"}},
             Red,
             1000 - 450,
             1},
        });
  // With the pawn beside the king both wings count alike.
  for (const Side side : {Red, Black}) {
    const Case onF1{"f1 chariot, d1 pawn",
                    {{RK, "e0"}, {RA1, "e1"}, {BK, "d9"}, {BR1, "f1"}, {BR2, "b5"}, {BP1, "d1"}}, side, 0};
    const Case onD1{"d1 chariot, f1 pawn",
                    {{RK, "e0"}, {RA1, "e1"}, {BK, "f9"}, {BR1, "d1"}, {BR2, "h5"}, {BP1, "f1"}}, side, 0};
    const ScoreRecord f = evaluate(evalAttackOnRedKingE0, onF1);
    const ScoreRecord d = evaluate(evalAttackOnRedKingE0, onD1);
    EXPECT_EQ(f.blackSum, d.blackSum) << side;
    EXPECT_EQ(f.blackThreat, d.blackThreat) << side;
  }
}

// Both horses screen a cannon jump. Only the first award of an evaluation is
// mate-sized: with black to move the g0 jump earns it and the c0 jump, coming
// after, gives nothing; with red to move each jump is 50 + 350 and the later
// one keeps its move.
TEST(RedKingOnE0, TheG0JumpComesBeforeTheC0One) {
  check(evalAttackOnRedKingE0,
        {
            {"horses on g0 and c0, black to move",
             {{RK, "e0"}, {BK, "d9"}, {BH1, "g0"}, {BH2, "c0"}, {BC1, "h5"}, {BC2, "b5"}},
             Black,
             3500,
             1,
             mv("h5h0")},
            {"horses on g0 and c0, red to move",
             {{RK, "e0"}, {BK, "d9"}, {BH1, "g0"}, {BH2, "c0"}, {BC1, "h5"}, {BC2, "b5"}},
             Red,
             2 * (50 + 350),
             1,
             mv("b5b0")},
        });
}

TEST(RedKingOnE1, ThreeBlackMajorsAddTenEach) {
  check(evalAttackOnRedKingE1,
        {
            {"three black majors far away", {{RK, "e1"}, {BK, "d9"}, {BH1, "a7"}, {BH2, "i7"}, {BR1, "a9"}}, Black, 30},
            {"two are not enough", {{RK, "e1"}, {BK, "d9"}, {BH1, "a7"}, {BR1, "a9"}}, Black, 0},
        });
}

// A black pawn beside the king on d2: 50 when black has a cannon and a
// guard, an elephant alone being guard enough.
TEST(RedKingOnE1, PawnBesideTheKingWithACannonAndAnElephant) {
  check(evalAttackOnRedKingE1,
        {
            {"a cannon and an elephant", {{RK, "e1"}, {BK, "d9"}, {BP1, "d2"}, {BC1, "a9"}, {BE1, "c9"}}, Black, 50},
            {"a cannon alone", {{RK, "e1"}, {BK, "d9"}, {BP1, "d2"}, {BC1, "a9"}}, Black, 0},
            {"an elephant alone", {{RK, "e1"}, {BK, "d9"}, {BP1, "d2"}, {BE1, "c9"}}, Black, 0},
        });
}

TEST(RedKingOnE2, StatedValues) {
  check(evalAttackOnRedKingE2,
        {
            {"a chariot drops on e3 beside the e4 horse",
             {{RK, "e2"}, {BK, "d9"}, {BH1, "e4"}, {BR1, "a3"}},
             Black,
             3700,
             1,
             mv("a3e3")},
            {"pawns in front of the king",
             {{RK, "e2"}, {BK, "d9"}, {BH1, "a7"}, {BP1, "d4"}, {BP2, "f3"}},
             Black,
             133},
            {"three black majors far away add 10 each",
             {{RK, "e2"}, {RP1, "a4"}, {BK, "d9"}, {BH1, "a7"}, {BH2, "i7"}, {BR1, "a9"}},
             Black,
             80},
        });
}

TEST(RedKingOnE1, StatedValues) {
  check(evalAttackOnRedKingE1,
        {
            {"a pawn on d2 with a cannon and a defender",
             {{RK, "e1"}, {RA1, "d0"}, {RA2, "f0"}, {BK, "d9"}, {BA1, "e8"}, {BP1, "d2"}, {BC1, "a9"}},
             Black,
             50},
            {"the same with a chariot",
             {{RK, "e1"}, {RA1, "d0"}, {RA2, "f0"}, {RP1, "a6"}, {BK, "d9"},
              {BA1, "e8"}, {BP1, "d2"}, {BC1, "b9"}, {BR1, "a9"}},
             Black,
             100},
        });
}

TEST(RedKingOnD1, StatedValues) {
  check(evalAttackOnRedKingD1,
        {
            {"advisors on e1 and d0", {{RK, "d1"}, {RA1, "e1"}, {RA2, "d0"}, {BK, "f9"}}, Black, 83},
            {"advisors on e1 and d0 with a horse near",
             {{RK, "d1"}, {RA1, "e1"}, {RA2, "d0"}, {BK, "f9"}, {BH1, "g2"}},
             Black,
             166},
            {"no advisor on e1: the d0 advisor step comes at once",
             {{RK, "d1"}, {RA2, "d0"}, {RH1, "e1"}, {RP1, "a6"}, {BK, "f9"}, {BE1, "c9"}, {BR1, "a9"}},
             Black,
             100},
            {"a horse on b1 means nothing special to the d1 king",
             {{RK, "d1"}, {RA1, "e1"}, {BK, "f9"}, {BH1, "b1"}, {BR1, "c5"}},
             Black,
             75},
            {"a cannon crosses to d5 over the d2 advisor",
             {{RK, "d1"}, {RA1, "e1"}, {RA2, "d2"}, {BK, "f9"}, {BC1, "h5"}},
             Black,
             3500,
             1},
            {"the same with red to move", {{RK, "d1"}, {RA1, "e1"}, {RA2, "d2"}, {BK, "f9"}, {BC1, "h5"}}, Red, 350, 1},
        });
}

TEST(RedKingOnF1, StatedValues) {
  check(evalAttackOnRedKingF1,
        {
            {"a horse on h1 beside a chariot coming to g1, black to move",
             {{RK, "f1"}, {RA1, "e1"}, {BK, "d9"}, {BH1, "h1"}, {BR1, "g5"}},
             Black,
             508},
            {"a horse on h1 beside a chariot coming to g1, red to move",
             {{RK, "f1"}, {RA1, "e1"}, {BK, "d9"}, {BH1, "h1"}, {BR1, "g5"}},
             Red,
             308},
            {"a cannon crosses to f5 over the f2 advisor",
             {{RK, "f1"}, {RA1, "e1"}, {RA2, "f2"}, {BK, "d9"}, {BC1, "b5"}},
             Black,
             3500,
             1},
        });
}

TEST(RedKingOnD0, StatedValues) {
  check(evalAttackOnRedKingD0,
        {
            {"only the elephant term without black attackers",
             {{RK, "d0"}, {RE1, "c0"}, {RE2, "e2"}, {BK, "f9"}, {BP1, "a6"}},
             Black,
             0,
             0,
             0,
             -20},
            {"one elephant", {{RK, "d0"}, {RE1, "c0"}, {BK, "f9"}, {BP1, "a6"}}, Black, 0},
        });
}

TEST(RedKingOnF0, StatedValues) {
  check(evalAttackOnRedKingF0,
        {
            {"only the elephant term without black attackers",
             {{RK, "f0"}, {RE1, "g0"}, {RE2, "e2"}, {BK, "d9"}, {BP1, "a6"}},
             Black,
             0,
             0,
             0,
             -20},
        });
}

TEST(RedKingOnD2, StatedValues) {
  check(evalAttackOnRedKingD2,
        {
            {"a horse behind the king and two horses near",
             {{RK, "d2"}, {BK, "f9"}, {BH1, "f0"}, {BH2, "g4"}},
             Black,
             400},
        });
}

TEST(RedKingOnF2, StatedValues) {
  check(evalAttackOnRedKingF2,
        {
            {"a horse behind the king and two horses near: no 150 here",
             {{RK, "f2"}, {BK, "d9"}, {BH1, "d0"}, {BH2, "c4"}},
             Black,
             250},
        });
}

TEST(RedKingOnFrontCorners, PawnPushOrder) {
  const Case d2{"d2", {{RK, "d2"}, {BK, "f9"}, {BH1, "f0"}, {BP1, "c3"}, {BP2, "b2"}}, Black, 0};
  ScoreRecord r = evaluate(evalAttackOnRedKingD2, d2);
  EXPECT_EQ(r.blackThreat, 1);
  EXPECT_EQ(test::moveText(r.blackThreatMove), "c3c2");
  const Case f2{"f2", {{RK, "f2"}, {BK, "d9"}, {BH1, "d0"}, {BP1, "g3"}, {BP2, "h2"}}, Black, 0};
  r = evaluate(evalAttackOnRedKingF2, f2);
  EXPECT_EQ(r.blackThreat, 1);
  EXPECT_EQ(test::moveText(r.blackThreatMove), "h2g2");
}

}  // namespace
}  // namespace cc

