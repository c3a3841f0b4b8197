#include "cc_engine/evaluation/king_guard_terms.h"

#include <gtest/gtest.h>

#include "tests/support/colour_mirror.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RE1 = 4, RE2 = 5, RH1 = 6, RR1 = 8, RC1 = 10,
                     RP1 = 12, RP2 = 13;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BH1 = 22, BH2 = 23,
                     BP1 = 28, BP2 = 29, BP3 = 30;

struct Setting {
  Side toMove = Red;
  int phaseValue = 0;       // of the side that gains
  int enemyPhaseValue = 0;  // of the other side
  int pawnsInZone = 0;      // of the side that gains
};

// What the terms of side S add to its sum on the placement, everything else
// of the evaluation left out.
template <Side S>
std::int32_t gain(const test::Placement& pieces, const Setting& s, void (*terms)(FullEvalState&)) {
  constexpr Side O = opponent(S);
  test::setPosition(pieces, s.toMove);
  ScoreRecord record{};
  (S == Red ? record.redPawnsInZone : record.blackPawnsInZone) = static_cast<std::uint8_t>(s.pawnsInZone);
  FullEvalState e(record);
  e.phaseValue[S] = s.phaseValue;
  e.phaseValue[O] = s.enemyPhaseValue;
  terms(e);
  return e.sum<S>() - e.sum<O>();
}

struct Case {
  const char* name;
  test::NamedPlacement pieces;  // red's form: red gains
  Setting setting;
  std::int32_t expected;
};

// Each case is told for red and checked for black on the colour twin.
void expectBothCopies(const Case& c, void (*red)(FullEvalState&), void (*black)(FullEvalState&)) {
  const test::Placement pieces = test::placement(c.pieces);
  EXPECT_EQ(gain<Red>(pieces, c.setting, red), c.expected) << c.name << " (red)";
  Setting twin = c.setting;
  twin.toMove = opponent(c.setting.toMove);
  EXPECT_EQ(gain<Black>(test::colourMirrored(pieces), twin, black), c.expected) << c.name << " (black)";
}

TEST(ChariotMobility, ScoreByFreeSquares) {
  const struct {
    int m;
    int score;
  } cases[] = {{0, -125}, {2, -115}, {3, -60}, {4, -55}, {5, 0}, {6, 30}, {17, 85}};
  for (const auto& c : cases) EXPECT_EQ(chariotMobilityScore(c.m), c.score) << "m = " << c.m;
}

// The black king keeps two elephants and nothing else fires, so each case
// shows one closing term alone.
TEST(ClosingTerms, StatedValues) {
  const Case cases[] = {
      // A chariot on a0 hemmed in by its horse, with two free squares up to
      // its pawn on a3: 10 - 50 - 25 - 50.
      {"chariot with 2 squares",
       {{RK, "d0"}, {RR1, "a0"}, {RH1, "b0"}, {RP1, "a3"}, {BK, "e9"}, {BE1, "c9"}, {BE2, "g9"}},
       {},
       -115},
      {"chariot with 6 squares",
       {{RK, "d0"}, {RR1, "a0"}, {RH1, "b0"}, {RP1, "a7"}, {BK, "e9"}, {BE1, "c9"}, {BE2, "g9"}},
       {},
       30},
      // A lone horse against a full defence: no pawn 50 (100 once red's phase
      // value reaches 12), one pawn 50, two pawns 33 like a short defence.
      {"lone horse, no pawn",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "g0"}, {BK, "d9"}, {BE1, "c9"}, {BE2, "g9"},
        {BH1, "h5"}},
       {Red, 10, 5, 0},
       50},
      {"lone horse, no pawn, phase 12",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "g0"}, {BK, "d9"}, {BE1, "c9"}, {BE2, "g9"},
        {BH1, "h5"}},
       {Red, 12, 5, 0},
       100},
      {"lone horse, one pawn",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "g0"}, {BK, "d9"}, {BE1, "c9"}, {BE2, "g9"},
        {BH1, "h5"}, {BP1, "a6"}},
       {Red, 10, 5, 0},
       50},
      {"lone horse, two pawns",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "g0"}, {BK, "d9"}, {BE1, "c9"}, {BE2, "g9"},
        {BH1, "h5"}, {BP1, "a6"}, {BP2, "c6"}},
       {Red, 10, 5, 0},
       33},
      {"lone horse, three pawns",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "g0"}, {BK, "d9"}, {BE1, "c9"}, {BE2, "g9"},
        {BH1, "h5"}, {BP1, "a6"}, {BP2, "c6"}, {BP3, "i6"}},
       {Red, 10, 5, 0},
       33},
      {"lone horse, black's phase value 11",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "g0"}, {BK, "d9"}, {BE1, "c9"}, {BE2, "g9"},
        {BH1, "h5"}},
       {Red, 10, 11, 0},
       0},
      // A cannon on i9 behind the palace: the king on e9 with e8 taken gives
      // v = 33 for the horse on g9, 3 * 33 / 2 = 49 once the elephants are gone.
      {"cannon behind the palace",
       {{RK, "d0"}, {RC1, "i9"}, {BK, "e9"}, {BA1, "f9"}, {BA2, "e8"}, {BH1, "g9"}, {BE1, "c9"}, {BE2, "e7"}},
       {},
       33},
      {"cannon behind the palace, no elephant",
       {{RK, "d0"}, {RC1, "i9"}, {BK, "e9"}, {BA1, "f9"}, {BA2, "e8"}, {BH1, "g9"}},
       {},
       49},
      {"cannon behind the palace, h9 screened",
       {{RK, "d0"}, {RC1, "i9"}, {BK, "e9"}, {BA1, "f9"}, {BA2, "e8"}, {BH1, "g9"}, {BH2, "h9"}, {BE1, "c9"},
        {BE2, "e7"}},
       {},
       0},
  };
  for (const Case& c : cases) expectBothCopies(c, evalClosingTerms<Red>, evalClosingTerms<Black>);
}

// Pawns on d8 and f8 with a chariot against a king stripped of its guards;
// the horse on d9 is lifted to see the cannon on a9 reach the king, and must
// come back.
TEST(KingGuardTerms, PawnZoneAttackLiftsAndRestores) {
  const test::Placement pieces = test::placement({{RK, "d0"},
                                                  {RR1, "a2"},
                                                  {RC1, "a9"},
                                                  {RP1, "d8"},
                                                  {RP2, "f8"},
                                                  {BK, "e9"},
                                                  {BH1, "b9"},
                                                  {BH2, "d9"}});
  // 100 * 2 / 5 + 50 (no elephant) + 50 * 2 (pz); the d-wing 500 + 200 once
  // the horse is lifted, both wings 100 for the missing guards; 50 * (2 - 1).
  const Case c{"pawn zone", {}, {Red, 0, 0, 2}, 40 + 50 + 100 + 700 + 200 + 50};
  for (Side s : {Red, Black}) {
    const test::Placement p = s == Red ? pieces : test::colourMirrored(pieces);
    Setting setting = c.setting;
    setting.toMove = s;
    test::setPosition(p, s);
    const test::PositionSnapshot before = test::snapshotPosition();
    const std::int32_t got = s == Red ? gain<Red>(p, setting, evalKingGuardTerms<Red>)
                                      : gain<Black>(p, setting, evalKingGuardTerms<Black>);
    EXPECT_EQ(got, c.expected) << (s == Red ? "red" : "black");
    const test::PositionSnapshot after = test::snapshotPosition();
    EXPECT_EQ(before, after) << test::describeDifference(before, after);
  }
}

// Without a pawn on d8 or f8 the chariot terms add nothing, not even the
// pawn count's share; two advisors and elephants leave the king's guard
// terms silent, and the connected elephants earn 16.
TEST(KingGuardTerms, StatedValues) {
  const Case cases[] = {
      {"no pawn on d8 or f8",
       {{RK, "d0"}, {RR1, "e2"}, {RP1, "e7"}, {BK, "d9"}, {BA1, "d7"}, {BA2, "f9"}, {BE1, "c9"}, {BE2, "g9"}},
       {Red, 0, 0, 3},
       0},
      {"connected elephants",
       {{RK, "d0"}, {RE1, "c0"}, {RE2, "e2"}, {BK, "e9"}},
       {},
       16},
      {"chariot on the home square",
       {{RK, "d0"}, {RA1, "d2"}, {RA2, "e1"}, {BK, "e9"}, {BE1 + 4, "e0"}},
       {},
       150},
  };
  for (const Case& c : cases) expectBothCopies(c, evalKingGuardTerms<Red>, evalKingGuardTerms<Black>);
}

}  // namespace
}  // namespace cc
