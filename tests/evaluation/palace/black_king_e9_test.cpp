// Red's attack on the black king at home, term by term on small positions.
#include "cc_engine/evaluation/palace/black_king_evaluators.h"
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "tests/evaluation/palace/palace_cases.h"

namespace cc {
namespace {

using test::PalaceCase;

constexpr PieceIndex RK = 1, RH1 = 6, RH2 = 7, RR1 = 8, RR2 = 9, RC1 = 10, RP1 = 12, RP2 = 13, RP3 = 14;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BH1 = 22, BH2 = 23, BR1 = 24;

TEST(BlackKingOnE9, HorseRoutesAgainstBothCornerAdvisors) {
  const PalaceCase cases[] = {
      {"one open route: 25 for the route, 700 as nothing can block the check",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RP1, "e7"}, {RH1, "i7"}}, Red, 0, 0, 0, 725},
      {"the same with black to move: the route is no threat award",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RP1, "e7"}, {RH1, "i7"}}, Black, 0, 0, 0, 725},
      {"a black chariot can step to the checking leg f8: 25 + 100",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RP1, "e7"}, {RH1, "i7"}, {BR1, "f3"}}, Red, 0, 0, 0, 125},
      {"black attacks the route square g8: 25 only",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RP1, "e7"}, {RH1, "i7"}, {BR1, "g3"}}, Red, 0, 0, 0, 25},
      {"a blocked leg closes the route",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RP1, "e7"}, {RH1, "i7"}, {RP2, "h7"}}, Red, 0, 0, 0, 0},
      {"one black elephant still allows it",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BE1, "c9"}, {RP1, "e7"}, {RH1, "i7"}}, Red, 0, 0, 0, 725},
      {"two black elephants skip the block",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BE1, "c9"}, {BE2, "g9"}, {RP1, "e7"}, {RH1, "i7"}}, Red, 0, 0, 0, 0},
      {"no red pawn on e7 skips the block",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RH1, "i7"}}, Red, 0, 0, 0, 0},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingE9, c);
}

// The chariot on i9 that slides to f9 also threatens along the king's rank
// first; the corner's own award follows it.
std::int32_t rankThreatFirst(ScoreRecord& r) {
  const std::int32_t score = evalRedChariotRankThreat(test::sq("e8"), 0, r);
  EXPECT_EQ(r.redThreat, 1) << "the case expects the rank threat to award first";
  return score;
}

TEST(BlackKingOnE9, AdvisorSacrificeOnEachCorner) {
  const PalaceCase cases[] = {
      {"f9 advisor with a black defender: 150",
       {{RK, "d0"}, {BK, "e9"}, {BA2, "f9"}, {BH1, "d9"}, {BH2, "g7"}, {RP1, "f8"}, {RR1, "i9"}}, Red, 0, 0, 0, 150},
      {"the mirror on d9 with a defender: 300",
       {{RK, "f0"}, {BK, "e9"}, {BA1, "d9"}, {BH1, "f9"}, {BH2, "c7"}, {RP1, "d8"}, {RR1, "a9"}}, Red, 0, 0, 0, 300},
      {"undefended with a red pawn on f8: an award, 350 after the rank threat's",
       {{RK, "d0"}, {BK, "e9"}, {BA2, "f9"}, {BH1, "d9"}, {RP1, "f8"}, {RR1, "i9"}}, Red, 0, 0, 0, 350, 0, 1, nullptr, rankThreatFirst},
      {"the same award with black to move: 350",
       {{RK, "d0"}, {BK, "e9"}, {BA2, "f9"}, {BH1, "d9"}, {RP1, "f8"}, {RR1, "i9"}}, Black, 0, 0, 0, 350, 0, 1, nullptr, rankThreatFirst},
      {"the same award after an earlier threat: 350",
       {{RK, "d0"}, {BK, "e9"}, {BA2, "f9"}, {BH1, "d9"}, {RP1, "f8"}, {RR1, "i9"}}, Red, 0, 0, 1, 350, 0, 1, nullptr, rankThreatFirst},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingE9, c);
}

// The colour twin of the red king's two cannon jumps (this evaluator tries
// the c9 jump first): with red to move only that one earns the mate-sized
// award.
TEST(BlackKingOnE9, TwoCannonJumpsGiveOneMateSizedAward) {
  constexpr PieceIndex RC2 = 11;
  const PalaceCase cases[] = {
      {"horses on g9 and c9, red to move",
       {{RK, "d0"}, {BK, "e9"}, {RH1, "g9"}, {RH2, "c9"}, {RC1, "h4"}, {RC2, "b4"}}, Red, 0, 2, 0, 3500, 0, 1, "b4b9"},
      {"horses on g9 and c9, black to move",
       {{RK, "d0"}, {BK, "e9"}, {RH1, "g9"}, {RH2, "c9"}, {RC1, "h4"}, {RC2, "b4"}}, Black, 0, 2, 0, 2 * (50 + 350), 0, 1, "h4h9"},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingE9, c);
}

TEST(BlackKingOnE9, HorseAndPawnGiveTwoAwardsOnlyTheFirstIsMateSized) {
  const PalaceCase cases[] = {
      {"c-side: 25, then d8-d9 earns 3500 and d8-e8 350 and the last move",
       {{RK, "f0"}, {BK, "e9"}, {RH1, "c7"}, {RP1, "d8"}}, Red, 0, 0, 0, 25 + 3500 + 350, 0, 1, "d8e8"},
      {"black to move: both awards 350",
       {{RK, "f0"}, {BK, "e9"}, {RH1, "c7"}, {RP1, "d8"}}, Black, 0, 0, 0, 25 + 350 + 350, 0, 1, "d8e8"},
      {"g-side with the red king covering d9",
       {{RK, "d0"}, {BK, "e9"}, {RH1, "g7"}, {RP1, "f8"}}, Red, 0, 0, 0, 25 + 3500 + 350, 0, 1, "f8e8"},
      {"an uncovered flight square: 25 only",
       {{RK, "e0"}, {BK, "e9"}, {RH1, "c7"}, {RP1, "d8"}, {RP2, "e5"}}, Red, 0, 0, 0, 25},
      {"a blocked horse leg: nothing",
       {{RK, "f0"}, {BK, "e9"}, {RH1, "c7"}, {RP1, "d8"}, {RP2, "c8"}}, Red, 0, 0, 0, 0},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingE9, c);
}

TEST(BlackKingOnE9, SmotheredHorseChecksKeepTheAwardRule) {
  // The horse on h6 has two routes to e9 (g8 and f7) against advisors on d9
  // and f9 and a pawn on e7: 725 each as routes; then, posted, each landing
  // square scores 25 and, unanswerable, an award: 3525 for the first with
  // red to move, 375 for any later one (never a second 3525). The later
  // award, on g8, keeps the stored move.
  const PalaceCase cases[] = {
      {"red to move, no earlier threat",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RP1, "e7"}, {RH1, "h6"}}, Red, 0, 1, 0,
       2 * 725 + 3525 + 375, 0, 1, "h6g8"},
      {"after an earlier threat",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RP1, "e7"}, {RH1, "h6"}}, Red, 0, 1, 1,
       2 * 725 + 375 + 375, 0, 1, "h6g8"},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingE9, c);
}

std::int32_t chariotThreatsOnE9(ScoreRecord& r) {
  return evalRedChariotRankThreat(test::sq("e8"), 0, r) + evalRedChariotFileThreat(test::sq("d9"), test::sq("f9"), r);
}

// A red chariot on f8 with a red pawn on d8: two attacks on e8 (the chariot
// and the pawn) against two advisors are enough for 50 x 2 and 50 for the
// pawn. The pawn in front of d9 also gives the f9 advisor's 100 x 1 / 3.
TEST(BlackKingOnE9, CentreAttacksEqualToTheAdvisors) {
  test::checkPalaceCase(evalAttackOnBlackKingE9,
                        {"two attacks, two advisors",
                         {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RR1, "f8"}, {RP1, "d8"}},
                         Red, 1, 0, 0, 33 + 100 + 50, 0, 0, nullptr, chariotThreatsOnE9});
}

TEST(BlackKingOnE9, PawnCountThresholds) {
  const PalaceCase cases[] = {
      {"pawn wall at three pawns in the zone",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RP1, "d8"}, {RP2, "e7"}, {RP3, "f8"}}, Red, 3, 0, 0, 300},
      {"no wall at two",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RP1, "d8"}, {RP2, "e7"}, {RP3, "f8"}}, Red, 2, 0, 0, 0},
      {"advanced pawns short of advisors, a pawn on its way: 50",
       {{RK, "d0"}, {BK, "e9"}, {BA2, "f9"}, {RP1, "a3"}}, Red, 1, 0, 0, 50},
      {"none below rank 4 in pawn terms: 33",
       {{RK, "d0"}, {BK, "e9"}, {BA2, "f9"}, {RP1, "a5"}}, Red, 1, 0, 0, 33},
      {"two advisors skip it",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {RP1, "a5"}}, Red, 1, 0, 0, 0},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingE9, c);
}

TEST(BlackKingOnE9, CentreHorseAndBlockedCentre) {
  const PalaceCase cases[] = {
      {"a red horse on e7 hemmed in: black gains 250, red 100",
       {{RK, "d0"}, {BK, "e9"}, {RH1, "e7"}, {RP1, "d7"}, {RP2, "f7"}, {RP3, "e6"}}, Red, 0, 0, 0, 100, 250},
      {"a red cannon on e6 does not hem it",
       {{RK, "d0"}, {BK, "e9"}, {RH1, "e7"}, {RP1, "d7"}, {RP2, "f7"}, {RC1, "e6"}}, Red, 0, 0, 0, 100, 200},
      {"a black horse on e8 pinned by a cannon: the base bonus only",
       {{RK, "d0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BH1, "e8"}, {RP1, "e6"}, {RC1, "e4"}}, Red, 1, 0, 0,
       25 + 100 / 5},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingE9, c);
}

// The f8 pawn's back-rank terms look only east of the king's corner: the
// chariot pair starts its walk on g9, so a chariot on f9 beside the king is
// not the pair's back-rank chariot; and a chariot screened on the a..c side
// belongs to the d8 pawn's term, not this one. The d8 pawn mirrors both.
// Black is to move (a chariot beside the king gives check). Besides the
// terms under test: the advanced pawns short of advisors,
// 50 x ((majR >= majB) + (majR >= 2)), as a pawn on rank 8 counts as one on
// its way, and 25 for no advisor; the chariot threats along rank 8 and the
// d9/f9 files come on top.
TEST(BlackKingOnE9, PawnBesideTheKingCountsOnlyItsWingsChariots) {
  constexpr PieceIndex RP4 = 15;
  const PalaceCase cases[] = {
      {"a chariot on f9 is not the back-rank chariot east of the corner",
       {{RK, "d0"}, {BK, "e9"}, {RR1, "f9"}, {RR2, "a8"}, {RP1, "f8"}}, Black, 1, 0, 0, 100 + 25, 0, 0, nullptr,
       chariotThreatsOnE9},
      {"on h9 it is: 400 with black to move and 100 with e8 empty",
       {{RK, "d0"}, {BK, "e9"}, {RR1, "h9"}, {RR2, "a8"}, {RP1, "f8"}}, Black, 1, 0, 0, 100 + 25 + 400 + 100, 0, 0,
       nullptr, chariotThreatsOnE9},
      {"a chariot on c9 behind a red pawn on d9 is of the other wing",
       {{RK, "d0"}, {BK, "e9"}, {RR1, "c9"}, {RP4, "d9"}, {RP1, "f8"}}, Black, 1, 0, 0, 50 + 25, 0, 0, nullptr,
       chariotThreatsOnE9},
      {"on h9 behind a red pawn on g9 it counts: 200 with black to move",
       {{RK, "d0"}, {BK, "e9"}, {RR1, "h9"}, {RP4, "g9"}, {RP1, "f8"}}, Black, 1, 0, 0, 50 + 25 + 200, 0, 0, nullptr,
       chariotThreatsOnE9},
      {"mirror: a chariot on d9 is not the back-rank chariot west of the corner",
       {{RK, "f0"}, {BK, "e9"}, {RR1, "d9"}, {RR2, "i8"}, {RP1, "d8"}}, Black, 1, 0, 0, 100 + 25, 0, 0, nullptr,
       chariotThreatsOnE9},
      {"mirror: on b9 it is",
       {{RK, "f0"}, {BK, "e9"}, {RR1, "b9"}, {RR2, "i8"}, {RP1, "d8"}}, Black, 1, 0, 0, 100 + 25 + 400 + 100, 0, 0,
       nullptr, chariotThreatsOnE9},
      {"mirror: a chariot on g9 behind a red pawn on f9 is of the other wing",
       {{RK, "f0"}, {BK, "e9"}, {RR1, "g9"}, {RP4, "f9"}, {RP1, "d8"}}, Black, 1, 0, 0, 50 + 25, 0, 0, nullptr,
       chariotThreatsOnE9},
      {"mirror: on b9 behind a red pawn on c9 it counts",
       {{RK, "f0"}, {BK, "e9"}, {RR1, "b9"}, {RP4, "c9"}, {RP1, "d8"}}, Black, 1, 0, 0, 50 + 25 + 200, 0, 0, nullptr,
       chariotThreatsOnE9},
  };
  for (const PalaceCase& c : cases) test::checkPalaceCase(evalAttackOnBlackKingE9, c);
}

}  // namespace
}  // namespace cc
