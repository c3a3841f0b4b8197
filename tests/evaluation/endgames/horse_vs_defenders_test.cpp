/*
 * Checks the evaluator for a horse and its pawns against a king with advisors, elephants and
 * perhaps pawns. The tables run through check, which ties the red and black evaluators together,
 * and go from held pawns through spread pawns and thinner guards to the rules tried last. Wins are
 * graded in steps of 500 by king placement, remaining guards and pawn squares, so a changed step
 * shows up as a wrong number rather than a wrong kind. The closing test compares the two
 * evaluators over seeded placements.
 */
#include <gtest/gtest.h>

#include "cc_engine/evaluation/endgames/horse_vs_defenders.h"
#include "tests/evaluation/endgames/verdict_cases.h"

namespace cc {
namespace {

using namespace test;
using namespace test::pc;

void check(const std::vector<VerdictCase>& cases) {
  checkCases(evalRedKnightVsDefenders, evalBlackKnightVsDefenders, cases);
}

// The first two draws have a pawn that is not yet across and can be stopped: the elephant on e7
// steps to g5, right in front of g4. In the other two the pawn on a6 is across, but the horse is
// the only piece between the kings and cannot leave their file.
TEST(HorseVsDefenders, LoneHorseAndPawnHeld) {
  check({
      {"pawn on g4, an elephant can step to g5", {{RK, "d0"}, {RH, "b2"}, {RP1, "g4"}, {BK, "e9"}, {BE, "e7"}, {BE2, "c9"}},
       Red, draw(Black)},
      {"pawn on c3, a pawn above c5", {{RK, "d0"}, {RH, "h2"}, {RP1, "c3"}, {BK, "e9"}, {BE, "a7"}, {BE2, "g9"}, {BP1, "c6"}},
       Black, draw(Black)},
      {"horse on f7 under the king, own king up the f file", {{RK, "f1"}, {RH, "f7"}, {RP1, "a6"}, {BK, "f9"}, {BA, "e8"}, {BA2, "d9"}},
       Red, draw(Black)},
      {"horse between the kings on e7", {{RK, "e0"}, {RH, "e7"}, {RP1, "a6"}, {BK, "e8"}, {BE, "c9"}}, Red, draw(Black)},
  });
}

// The first three rows keep the same pawns and vary red's king. On d0 the win is 190000, on e0 in
// the open it is 192500, and the advisor on e1 with the elephant on e2 takes 1000 off again,
// giving 191500.
TEST(HorseVsDefenders, PawnsOnTwoWings) {
  check({
      {"three spread pawns, king on file d", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {RP2, "e6"}, {RP3, "g6"}, {BK, "e8"}},
       Red, win(Red, 190000)},
      {"king on e0 with advisor e1 and elephant e2", {{RK, "e0"}, {RA, "e1"}, {RE, "e2"}, {RH, "b2"}, {RP1, "c6"}, {RP2, "e6"}, {RP3, "g6"}, {BK, "e8"}},
       Red, win(Red, 191500)},
      {"king on e0 with neither", {{RK, "e0"}, {RH, "b2"}, {RP1, "c6"}, {RP2, "e6"}, {RP3, "g6"}, {BK, "e8"}},
       Black, win(Red, 192500)},
      {"pawns d8, f8 and beside the king", {{RK, "e0"}, {RH, "b2"}, {RP1, "d8"}, {RP2, "f8"}, {RP3, "a6"}, {BK, "e7"}, {BA, "e8"}},
       Red, win(Red, 194000)},
  });
}

// Again only red's king and its cover change. From 192500 off the centre the value climbs by 500 a
// row: behind the advisor 193000, behind the elephant 193500, in the open 194000.
TEST(HorseVsDefenders, NoElephantLeft) {
  check({
      {"king off the centre", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}}, Red, win(Red, 192500)},
      {"king on the centre behind its advisor", {{RK, "e0"}, {RA, "e1"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}},
       Red, win(Red, 193000)},
      {"behind its elephant", {{RK, "e0"}, {RE, "e2"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}}, Black, win(Red, 193500)},
      {"in the open", {{RK, "e0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}}, Red, win(Red, 194000)},
  });
}

// A pawn on e7 is lost to an elephant from c9 or g9, hence the draws. The last two rows share the
// pinned horse on d8 and differ only in the pawn: on c8 no elephant can reach it and there is no
// verdict.
TEST(HorseVsDefenders, OnePawnAgainstAGuardedPalace) {
  check({
      {"king d9, pawn on the far wing", {{RK, "e0"}, {RH, "b2"}, {RP1, "h8"}, {BK, "d9"}, {BA, "e8"}, {BA2, "f7"}, {BE, "c9"}},
       Red, draw(Black)},
      {"pawn on e7 an elephant takes", {{RK, "d0"}, {RH, "b2"}, {RP1, "e7"}, {BK, "e9"}, {BA, "e8"}, {BA2, "f9"}, {BE, "c9"}},
       Red, draw(Black)},
      {"king d9, pawn f8 under advisor f9", {{RK, "e0"}, {RH, "b2"}, {RP1, "f8"}, {BK, "d9"}, {BA, "f9"}, {BA2, "d7"}, {BE, "c9"}},
       Black, draw(Black)},
      {"pinned horse on d8, pawn on c8", {{RK, "d0"}, {RH, "d8"}, {RP1, "c8"}, {BK, "d9"}, {BE, "g9"}}, Red, none()},
      {"pinned horse on d8, pawn on e7", {{RK, "d0"}, {RH, "d8"}, {RP1, "e7"}, {BK, "d9"}, {BE, "g9"}}, Red, draw(Black)},
  });
}

// A pawn on a9 can only move sideways, so the other pieces decide. In the 198000 row the horse on
// c6 attacks the elephant on e7, which is also the only piece between the kings.
TEST(HorseVsDefenders, PawnOnTheBackRank) {
  check({
      {"two elephants, one on e7", {{RK, "d0"}, {RH, "b2"}, {RP1, "a9"}, {BK, "e8"}, {BE, "e7"}, {BE2, "c9"}}, Red, draw(Black)},
      {"lone elephant on e7 under the horse, open file", {{RK, "e0"}, {RH, "c6"}, {RP1, "a9"}, {BK, "e8"}, {BE, "e7"}},
       Red, win(Red, 198000)},
      {"elephant c9, horse b8, king d8", {{RK, "e0"}, {RH, "b8"}, {RP1, "a9"}, {BK, "d8"}, {BE, "c9"}}, Black, win(Red, 197500)},
      {"advisor e8 and the king on file f", {{RK, "d0"}, {RH, "b2"}, {RP1, "a9"}, {BK, "f9"}, {BA, "e8"}, {BE, "c9"}},
       Red, draw(Black)},
  });
}

// Rows three and four are one position with the move changed: red to play jumps from b5 to c7 and
// wins 195000, while black to play with the king on e9 leaves no verdict.
TEST(HorseVsDefenders, LastRules) {
  check({
      {"pinned horse, no cannon or chariot", {{RK, "e0"}, {RH, "e5"}, {RP1, "c9"}, {RP2, "g9"}, {BK, "e9"}}, Red, draw(Black)},
      {"two pawns, one across, three guards short", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {RP2, "g9"}, {BK, "e9"}, {BE, "c9"}},
       Red, win(Red, 191000)},
      {"pawn d8, advisor d9, horse jumps to c7", {{RK, "d0"}, {RH, "b5"}, {RP1, "d8"}, {RP2, "a9"}, {BK, "e9"}, {BA, "d9"}, {BE, "a7"}, {BE2, "g9"}},
       Red, win(Red, 195000)},
      {"the same, the defender to move with the king on e9", {{RK, "d0"}, {RH, "b5"}, {RP1, "d8"}, {RP2, "a9"}, {BK, "e9"}, {BA, "d9"}, {BE, "a7"}, {BE2, "g9"}},
       Black, none()},
      {"no advisor, an enemy pawn across", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {RP2, "a9"}, {BK, "e9"}, {BE, "c9"}, {BP1, "c4"}},
       Red, win(Red, 195500)},
      {"full guard against a pawn at home", {{RK, "d0"}, {RH, "b2"}, {RP1, "a3"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "c9"}, {BE2, "g9"}},
       Red, draw(Black)},
  });
}

TEST(HorseVsDefenders, BlackTwinMirrorsTheRedOne) {
  EXPECT_GT(checkTwinProperty(evalRedKnightVsDefenders, evalBlackKnightVsDefenders, "KAEHP", "KAEP", 2291), 0);
  // The second run adds cannon and chariot letters for red, since the pinned-horse draw above
  // holds only without those pieces.
  EXPECT_GT(checkTwinProperty(evalRedKnightVsDefenders, evalBlackKnightVsDefenders, "KAEHCRP", "KAEP", 2292), 0);
}

}  // namespace
}  // namespace cc
