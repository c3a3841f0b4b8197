/*
 * Checks the pawns-against-chariot evaluators on fixed positions with exact verdicts, then on the
 * property that the black evaluator mirrors the red one. The two tests in between split on
 * blackHasWinningMaterial(): with three pawns, 0 must lead to a material cut and 1 to no verdict.
 */
#include "cc_engine/evaluation/fortress_tests.h"
#include "tests/evaluation/endgames/chariot_endgame_cases.h"

namespace cc::test::chariot {
namespace {

// A black index is the red index of the same kind plus 16: BK is 1 + 16 = 17 and BP1 is 12 + 16 =
// 28.
constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RE1 = 4, RE2 = 5, RP1 = 12, RP2 = 13, RP3 = 14;
constexpr PieceIndex BK = 17, BA1 = 18, BR = 24, BP1 = 28;

using PawnsVsChariot = ChariotEndgame;

TEST_F(PawnsVsChariot, Verdicts) {
  const std::vector<Case> cases = {
      {"two pawns and one advisor", {{RK, "e0"}, {RA1, "e1"}, {RP1, "c6"}, {RP2, "g6"}, {BK, "e9"}, {BR, "a8"}}, Red,
       winBlack(395 * 500)},
      {"two bare pawns", {{RK, "e0"}, {RP1, "c6"}, {RP2, "g6"}, {BK, "e9"}, {BR, "a8"}}, Black, winBlack(396 * 500)},
      {"two pawns before the advisors on e1 and d2",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "d2"}, {RP1, "e5"}, {RP2, "d6"}, {BK, "e9"}, {BR, "a8"}}, Black, drawRed()},
      {"two pawns before the advisors on e1 and f2",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "f2"}, {RP1, "e6"}, {RP2, "f5"}, {BK, "e9"}, {BR, "a8"}}, Red, drawRed()},
  };
  checkCases(evalRedPawnsVsChariot, cases, evalBlackPawnsVsChariot);
}

// When the chariot cannot win, the pawns' worth is kept for the pawn side
// whichever side is to move: 100 - 100 per pawn for red is the same verdict
// as its negation from black's view.
TEST_F(PawnsVsChariot, MaterialCutIsFromTheSideToMovesView) {
  const Placement threePawns =
      placement({{RK, "e0"}, {RA1, "e1"}, {RA2, "f2"}, {RE1, "e2"}, {RE2, "c0"}, {RP1, "c6"}, {RP2, "g6"}, {RP3, "e6"},
                 {BK, "e9"}, {BA1, "e8"}, {BR, "a8"}});
  setPositionKeepingTables(threePawns, Red);
  // The material check takes no arguments, so the position has to be set up before it. The
  // assertion ends the test here if the placement stops meeting its premise.
  ASSERT_EQ(blackHasWinningMaterial(), 0);
  for (Side toMove : {Red, Black}) {
    const EndgameResult r = runOn(evalRedPawnsVsChariot, threePawns, toMove);
    EXPECT_EQ(r.kind, EG_MATERIAL_CUT);
    // Three pawns give 100 - 3 * 100 = -200 with red to move, and the sign flips for black.
    EXPECT_EQ(r.score, toMove == Red ? -200 : 200);
  }
}

TEST_F(PawnsVsChariot, NothingWhenTheChariotCanWin) {
  const Placement p = placement({{RK, "e0"}, {RA1, "e1"}, {RP1, "c6"}, {RP2, "g6"}, {RP3, "a6"}, {BK, "e9"}, {BR, "a8"}});
  setPositionKeepingTables(p, Red);
  ASSERT_EQ(blackHasWinningMaterial(), 1);
  EXPECT_EQ(runOn(evalRedPawnsVsChariot, p, Red).kind, EG_NO_VERDICT);
}

TEST_F(PawnsVsChariot, BlackTwinMirrorsRed) {
  // The preferred squares include those of both drawn positions in Verdicts: advisors on e1 and d2
  // or f2, pawns on e5 with d6 or on e6 with f5.
  EndgameDraw draw(230);
  draw.prefer(RA1, {"e1"});
  draw.prefer(RA2, {"d2", "f2"});
  draw.prefer(RP1, {"e5", "e6"});
  draw.prefer(RP2, {"d5", "d6", "f5", "f6"});
  EXPECT_GT(checkMirror(evalRedPawnsVsChariot, evalBlackPawnsVsChariot, draw, 500, {RK, RP1, RP2, BK, BR},
                        {RP3, RA1, RA2, RE1, RE2, BA1, BP1}),
            20);
}

}  // namespace
}  // namespace cc::test::chariot
