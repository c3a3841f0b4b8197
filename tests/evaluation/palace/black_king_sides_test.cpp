// Red's attack on a black king on the side and corner squares of its palace
// (d7, f7, d8, f8, d9, f9), term by term.
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/evaluation/palace/black_king_evaluators.h"
#include "tests/evaluation/palace/palace_cases.h"

namespace cc {
namespace {

using test::PalaceCase;
using test::sq;

constexpr PieceIndex RK = 1, RH1 = 6, RH2 = 7, RR1 = 8, RR2 = 9, RC1 = 10, RP1 = 12, RP2 = 13;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BH1 = 22, BR1 = 24;

TEST(BlackKingOnFrontCorner, HorseAttackNeedsEnoughForce) {
  const PalaceCase cases[] = {
      {"d7: force 5 + pz 1 is below 7, only the pawn in front counts",
       {{RK, "f0"}, {BK, "d7"}, {RH1, "a0"}, {RP1, "e6"}}, Red, 1, 1, 0, 50},
      {"d7: force 5 + pz 2 reaches 7, the e6 pawn adds 100 more",
       {{RK, "f0"}, {BK, "d7"}, {RH1, "a0"}, {RP1, "e6"}}, Red, 2, 1, 0, 150},
      {"d7: no horse posted skips it",
       {{RK, "f0"}, {BK, "d7"}, {RH1, "a0"}, {RP1, "e6"}}, Red, 2, 0, 0, 50},
      {"f7: the mirror",
       {{RK, "d0"}, {BK, "f7"}, {RH1, "i0"}, {RP1, "e6"}}, Red, 2, 1, 0, 150},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingD7, c);
}

TEST(BlackKingOnFrontCorner, HorseBehindTheFlankAndTheTwoPostedHorses) {
  // 25 x 4 with no black chariot, 25 with no advisor, 75 for two posted
  // horses; the pawn steps add 50, and 150 more on d7 only.
  test::checkPalaceCase(evalAttackOnBlackKingD7,
                        {"d7", {{RK, "f0"}, {BK, "d7"}, {RH1, "f9"}}, Red, 2, 2, 0, 100 + 25 + 75 + 50 + 150});
  test::checkPalaceCase(evalAttackOnBlackKingF7,
                        {"f7", {{RK, "d0"}, {BK, "f7"}, {RH1, "d9"}}, Red, 2, 2, 0, 100 + 25 + 75 + 50});
}

TEST(BlackKingOnFrontCorner, HorseAndChariotAward) {
  test::checkPalaceCase(evalAttackOnBlackKingD7, {"d7: the chariot's move c8-e8",
                                                  {{RK, "e0"}, {BK, "d7"}, {RH1, "b8"}, {RR1, "c8"}},
                                                  Red, 0, 0, 0, 3500 + 50 + 50, 0, 1, "c8e8"});
  test::checkPalaceCase(evalAttackOnBlackKingF7, {"f7: the chariot's move g8-e8",
                                                  {{RK, "e0"}, {BK, "f7"}, {RH1, "h8"}, {RR1, "g8"}},
                                                  Red, 0, 0, 0, 3500 + 50 + 50, 0, 1, "g8e8"});
}

std::int32_t chariotThreatsOnD8(ScoreRecord& r) {
  return evalRedChariotRankThreat(sq("d9"), sq("d7"), r) + evalRedChariotFileThreat(sq("e8"), 0, r);
}
std::int32_t chariotThreatsOnF8(ScoreRecord& r) {
  return evalRedChariotRankThreat(sq("f9"), sq("f7"), r) + evalRedChariotFileThreat(sq("e8"), 0, r);
}

TEST(BlackKingBesideCentre, AdvisorsAroundTheKing) {
  // 3.1: 50 x (1 + 2) + 33; 3.3: 100; term 4: 100 / 3 + 50 + 100.
  test::checkPalaceCase(evalAttackOnBlackKingD8,
                        {"d8 with advisors on e8 and d9",
                         {{RK, "e0"}, {BK, "d8"}, {BA1, "e8"}, {BA2, "d9"}, {RR1, "a0"}, {RR2, "i0"}},
                         Red, 0, 1, 0, 183 + 100 + 183, 0, 0, nullptr, chariotThreatsOnD8});
}

TEST(BlackKingBesideCentre, CannonCrossingOntoTheKingsFile) {
  // Advisors on e8 and d7: the cannon on a5 crosses to d5 and checks over
  // the d7 advisor; nothing can take it there or step in between.
  const PalaceCase cases[] = {
      {"unanswerable: an award without a move",
       {{RK, "e0"}, {BK, "d8"}, {BA1, "e8"}, {BA2, "d7"}, {RC1, "a5"}}, Red, 0, 0, 0, 3500, 0, 1},
      {"a black chariot can step in on d6: nothing",
       {{RK, "e0"}, {BK, "d8"}, {BA1, "e8"}, {BA2, "d7"}, {RC1, "a5"}, {BR1, "i6"}}, Red, 0, 0, 0, 0},
      {"a cannon on the far side is not looked at",
       {{RK, "e0"}, {BK, "d8"}, {BA1, "e8"}, {BA2, "d7"}, {RC1, "i5"}}, Red, 0, 0, 0, 0},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingD8, c);
  test::checkPalaceCase(evalAttackOnBlackKingF8, {"the f8 mirror looks at the i side",
                                                  {{RK, "e0"}, {BK, "f8"}, {BA1, "e8"}, {BA2, "f7"}, {RC1, "i5"}},
                                                  Red, 0, 0, 0, 3500, 0, 1});
}

// Advisors on e8 and d7: 50 once red has two majors (the horses far away
// score nothing else).
TEST(BlackKingBesideCentre, AdvisorInFrontAddsFiftyWithTwoRedMajors) {
  const PalaceCase cases[] = {
      {"two red majors", {{RK, "e0"}, {BK, "d8"}, {BA1, "e8"}, {BA2, "d7"}, {RH1, "a0"}, {RH2, "i0"}}, Red, 0, 0, 0, 50},
      {"one red major", {{RK, "e0"}, {BK, "d8"}, {BA1, "e8"}, {BA2, "d7"}, {RH1, "a0"}}, Red, 0, 0, 0, 0},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingD8, c);
}

// A red pawn on c7 (zone pawn 50, the pawn 50) with the a8 chariot reaching
// b8, the black horse on c8 closing the rank: 100 x (4 - 0) with red to move,
// 100 with black to move.
TEST(BlackKingBesideCentre, PawnOnC7WithAChariotReachingB8) {
  const PalaceCase cases[] = {
      {"red to move", {{RK, "e0"}, {BK, "d8"}, {RP1, "c7"}, {RR1, "a8"}, {BH1, "c8"}}, Red, 1, 0, 0, 50 + 50 + 400,
       0, 0, nullptr, chariotThreatsOnD8},
      {"black to move", {{RK, "e0"}, {BK, "d8"}, {RP1, "c7"}, {RR1, "a8"}, {BH1, "c8"}}, Black, 1, 0, 0,
       50 + 50 + 100, 0, 0, nullptr, chariotThreatsOnD8},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingD8, c);
}

// With an advisor behind the king (50 for the chariot), a cannon on the far
// wing that can slide to e8 adds 100 x 1 + 100 when the palace is also shut
// in front. On f8 a chariot able to reach e8 shuts it; on d8 it does not.
TEST(BlackKingBesideCentre, OnlyTheF8KingCountsAChariotReachingE8) {
  test::checkPalaceCase(evalAttackOnBlackKingF8,
                        {"f8: the chariot on e0 reaches e8",
                         {{RK, "d0"}, {BK, "f8"}, {BA1, "f9"}, {RR1, "e0"}, {RC1, "a8"}},
                         Red, 0, 0, 0, 50 + 200, 0, 0, nullptr, chariotThreatsOnF8});
  test::checkPalaceCase(evalAttackOnBlackKingD8,
                        {"d8: the same chariot shuts nothing",
                         {{RK, "f0"}, {BK, "d8"}, {BA1, "d9"}, {RR1, "e0"}, {RC1, "i8"}},
                         Red, 0, 0, 0, 50, 0, 0, nullptr, chariotThreatsOnD8});
}

TEST(BlackKingBesideCentre, HorseOnH8IsTheF8KingsOwn) {
  const PalaceCase f8[] = {
      {"red to move: 33 + 400",
       {{RK, "d0"}, {BK, "f8"}, {BA1, "e8"}, {RH1, "h8"}, {RR1, "g0"}}, Red, 0, 0, 0, 433, 0, 0, nullptr,
       chariotThreatsOnF8},
      {"black to move: 33 + 200",
       {{RK, "d0"}, {BK, "f8"}, {BA1, "e8"}, {RH1, "h8"}, {RR1, "g0"}}, Black, 0, 0, 0, 233, 0, 0, nullptr,
       chariotThreatsOnF8},
      {"no chariot to g8: 33 + 50",
       {{RK, "d0"}, {BK, "f8"}, {BA1, "e8"}, {RH1, "h8"}, {RR1, "a1"}}, Red, 0, 0, 0, 83, 0, 0, nullptr,
       chariotThreatsOnF8},
  };
  for (const PalaceCase& c : f8) test::checkPalaceCase(evalAttackOnBlackKingF8, c);
  test::checkPalaceCase(evalAttackOnBlackKingD8,
                        {"d8 has no such term", {{RK, "f0"}, {BK, "d8"}, {BA1, "e8"}, {RH1, "b8"}, {RR1, "c0"}},
                         Red, 0, 0, 0, 0, 0, 0, nullptr, chariotThreatsOnD8});
}

TEST(BlackKingInBackCorner, PawnInTheCentreOpensThePawnSteps) {
  const PalaceCase d9[] = {
      {"elephants on c9 and e7 cost black 20",
       {{RK, "f0"}, {BK, "d9"}, {BE1, "c9"}, {BE2, "e7"}}, Red, 0, 0, 0, 0, -20},
      {"pawn on e8: 100 + 100 for the f9 pawn and its step f9-e9",
       {{RK, "f0"}, {BK, "d9"}, {RP1, "e8"}, {RP2, "f9"}}, Red, 1, 0, 0, 100 + 100 + 3500, 0, 1, "f9e9"},
      {"e8 empty: the pawn steps are skipped",
       {{RK, "f0"}, {BK, "d9"}, {RP2, "f9"}}, Red, 1, 0, 0, 0},
      {"no force and no pawns in the zone: skipped from the start",
       {{RK, "f0"}, {BK, "d9"}, {RP1, "e8"}, {RP2, "f9"}}, Red, 0, 0, 0, 0},
  };
  for (const PalaceCase& c : d9) test::checkPalaceCase(evalAttackOnBlackKingD9, c);
  // Two open horse routes through b8 and c7, both unanswerable: 25 each with
  // awards of 3500 then 350, on top of the 100 of the pawn on e8.
  test::checkPalaceCase(evalAttackOnBlackKingD9,
                        {"d9: horse routes after the centre pawn", {{RK, "f0"}, {BK, "d9"}, {RP1, "e8"}, {RH1, "a6"}},
                         Red, 1, 0, 0, 100 + 25 + 3500 + 25 + 350, 0, 1, "a6c7"});
  const PalaceCase f9[] = {
      {"elephants on g9 and e7 cost black 20",
       {{RK, "d0"}, {BK, "f9"}, {BE1, "g9"}, {BE2, "e7"}}, Red, 0, 0, 0, 0, -20},
      {"the mirrored pawn step d9-e9",
       {{RK, "d0"}, {BK, "f9"}, {RP1, "e8"}, {RP2, "d9"}}, Red, 1, 0, 0, 100 + 100 + 3500, 0, 1, "d9e9"},
  };
  for (const PalaceCase& c : f9) test::checkPalaceCase(evalAttackOnBlackKingF9, c);
}

}  // namespace
}  // namespace cc
