/*
 * Pins the verdicts given when black's lone chariot faces a red chariot with pawns, and holds the
 * evaluator for the opposite colours to the same expectations. A table goes through checkCases,
 * which runs each row as written and then colour-exchanged; one position where the two evaluators
 * part is tested by hand; seeded random boards then go through checkMirror. Expected scores come
 * from fixed constants while the evaluators run under the global contempts, so a manual swap of
 * those has to be undone before the next run.
 */
#include "tests/evaluation/endgames/chariot_endgame_cases.h"

namespace cc::test::chariot {
namespace {

// A black piece's index is its red counterpart's plus 16: RR1 is 8 and BR1 is 24.
constexpr PieceIndex RK = 1, RE1 = 4, RR1 = 8, RR2 = 9, RC1 = 10, RP1 = 12, RP2 = 13;
constexpr PieceIndex BK = 17, BE1 = 20, BR1 = 24;

using ExtraMaterial = ChariotEndgame;

// Red attacks here: the black-named evaluator defends with black's chariot.
TEST_F(ExtraMaterial, BareChariotAgainstChariotAndPawns) {
  // Wins are written as a factor times 500. In the race rows the factor grows by one per rank: a
  // pawn on g6 gives 370 * 500 = 185000, on g7 185500, on g8 186000. With red to move expected()
  // adds 83 / 8 = 10, so the g7 row wants 185510.
  const std::vector<Case> cases = {
      {"pawns still at home", {{RK, "e0"}, {RR1, "e5"}, {RP1, "a3"}, {RP2, "c3"}, {BK, "d9"}, {BR1, "a7"}}, Red, none()},
      {"chariots around the first pawn, file check ending beside the king",
       {{RK, "d0"}, {RR1, "e8"}, {RP1, "e6"}, {BK, "d9"}, {BR1, "e5"}}, Red, drawBlack()},
      {"one pawn on its fourth rank, chariot on the central file",
       {{RK, "d0"}, {RR1, "a1"}, {RP1, "c4"}, {BK, "d9"}, {BR1, "e5"}}, Red, drawBlack()},
      {"one pawn already on the back rank",
       {{RK, "d0"}, {RE1, "c0"}, {RR1, "a1"}, {RP1, "b9"}, {BK, "d9"}, {BR1, "e5"}}, Black, drawBlack()},
      {"king on d9, chariot e5, red king d0, pawn c9", {{RK, "d0"}, {RR1, "e5"}, {RP1, "c9"}, {BK, "d9"}, {BR1, "a7"}},
       Red, winRed((399 - 1) * 500)},
      {"king on f8, chariot e4, red king e0, pawn h9", {{RK, "e0"}, {RR1, "e4"}, {RP1, "h9"}, {BK, "f8"}, {BR1, "a7"}},
       Black, winRed(398 * 500)},
      {"no pawn on the back rank: by the most dangerous pawn",
       {{RK, "e0"}, {RR1, "e3"}, {RP1, "e7"}, {RP2, "b6"}, {BK, "d9"}, {BR1, "a8"}}, Red, winRed((375 + 6) * 500)},
      {"a pawn on e4 needs the chariot behind it on e3",
       {{RK, "e0"}, {RR1, "e5"}, {RP1, "e4"}, {RP2, "c9"}, {BK, "d9"}, {BR1, "a8"}}, Red, winRed(185000)},
      {"central king: the back-rank values do not apply",
       {{RK, "e0"}, {RR1, "e5"}, {RP1, "c9"}, {BK, "e9"}, {BR1, "a7"}}, Red, none()},
      {"pawn on e7 behind the chariot on e8, black chariot on it",
       {{RK, "d0"}, {RR1, "e8"}, {RP1, "e7"}, {BK, "f9"}, {BR1, "a7"}}, Red, drawBlack()},
      {"pawn race with black to move, red king at home",
       {{RK, "e0"}, {RR1, "a1"}, {RP1, "g6"}, {BK, "f9"}, {BR1, "a7"}}, Black, winRed((400 - 30) * 500)},
      {"pawn on rank 7", {{RK, "e0"}, {RR1, "a1"}, {RP1, "g7"}, {BK, "f9"}, {BR1, "a6"}}, Red, winRed((400 - 29) * 500)},
      {"pawn on rank 8", {{RK, "e0"}, {RR1, "a1"}, {RP1, "g8"}, {BK, "f9"}, {BR1, "a6"}}, Red, winRed((400 - 28) * 500)},
      {"pawn above the king's rank", {{RK, "e0"}, {RR1, "a1"}, {RP1, "g8"}, {BK, "f7"}, {BR1, "a6"}}, Red, none()},
      {"black to move and the red king up the palace",
       {{RK, "e2"}, {RR1, "a1"}, {RP1, "g6"}, {BK, "f9"}, {BR1, "a7"}}, Black, none()},
      {"black to move and the red chariot in front of the red king",
       {{RK, "e0"}, {RR1, "e1"}, {RP1, "g6"}, {BK, "f9"}, {BR1, "a7"}}, Black, none()},
      {"chariot on the central file, first pawn in the king's zone",
       {{RK, "d0"}, {RR1, "e2"}, {RP1, "e9"}, {BK, "e8"}, {BR1, "a7"}}, Red, winRed(184500)},
  };
  checkCases(evalBlackBareChariotVsChariotPawns, cases, evalRedBareChariotVsChariotPawns);
}

// Black's twin looks at its first pawn wherever it stands; red's skips the
// pawns on their fourth rank.
TEST_F(ExtraMaterial, BareChariotTwinsDifferOnTheFirstPawn) {
  // The c4 pawn is held back by the a7 elephant, so only the b9 pawn counts.
  const Placement red = placement({{RK, "e0"}, {RE1, "c0"}, {RR1, "a1"}, {RP1, "c4"}, {RP2, "b9"}, {BK, "d9"},
                                   {BE1, "a7"}, {BR1, "e5"}});
  EndgameResult r = runOn(evalBlackBareChariotVsChariotPawns, red, Red);
  // Black's contempt plus red's share of the material score: -3 + 10 = 7.
  const EndgameResult want = expected(drawBlack(), Red);
  EXPECT_EQ(r.kind, want.kind);
  EXPECT_EQ(r.score, want.score);
  // After the colour exchange each contempt belongs to the other side; the second swap restores
  // them.
  std::swap(contemptRed, contemptBlack);
  r = runOn(evalRedBareChariotVsChariotPawns, colourMirrored(red), Black, -kPss);
  std::swap(contemptRed, contemptBlack);
  // The c5 pawn comes first and is no back-rank pawn: the pawn race decides.
  const EndgameResult race = expected(winRed((400 - 30) * 500), Red);
  // The negated material score still works in favour of the side to move: 185000 - (-83 / 8) =
  // 185010, against the 7 above.
  EXPECT_EQ(r.kind, race.kind);
  EXPECT_EQ(r.score, race.score);
}

TEST_F(ExtraMaterial, BareChariotTwinMirrorsRed) {
  EndgameDraw draw(223);
  // No filter is passed, so each drawn position must agree. BE1 is in neither list, which keeps
  // the position of the previous test from being drawn.
  EXPECT_GT(checkMirror(evalBlackBareChariotVsChariotPawns, evalRedBareChariotVsChariotPawns, draw, 500,
                        {RK, RR1, RP1, BK, BR1}, {RP2, 14, 15, RR2, RC1, RE1}),
            100);
}

}  // namespace
}  // namespace cc::test::chariot
