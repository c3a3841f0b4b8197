/*
 * Checks the evaluators for a side with horses, cannons or chariots against a king with at most
 * advisors, elephants and pawns. Most tests pass tables through check, which runs the red and
 * black evaluators on the same rows. Many row names carry the arithmetic behind the expected
 * value, usually a base less a deduction, times 500. The two evaluators are not exact mirrors, so
 * TwinDifferences judges those positions directly, and the closing random comparison filters them
 * out with a predicate. One test calls the single-defender step on its own to see what it leaves
 * in the result.
 */
#include <gtest/gtest.h>

#include "cc_engine/evaluation/endgames/material_vs_defenders.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "tests/evaluation/endgames/verdict_cases.h"

namespace cc {
namespace {

using namespace test;
using namespace test::pc;

void check(const std::vector<VerdictCase>& cases) { checkCases(evalRedVsDefenders, evalBlackVsDefenders, cases); }

// A horse alone rarely wins, so most rows ask whether it draws, is lost, or only has its material
// halved. On f7 between the kings it is lost for 193000 when red is bare, but an advisor on e1
// turns that into a draw. In the d file pair, moving the pawn from g2 to d2 puts a second piece
// between the kings and leaves only the half. Against a bare king the horse wins 198500, or 500
// less with its own king off the centre.
TEST(MaterialVsDefenders, LoneHorse) {
  check({
      {"against two advisors", {{RK, "e0"}, {RH, "b2"}, {BK, "e9"}, {BA, "d9"}, {BA2, "f9"}}, Red, draw(Black)},
      // Both elephants hold with a single advisor; with one elephant the later
      // steps only halve the material.
      {"against one advisor and both elephants", {{RK, "e0"}, {RH, "b2"}, {BK, "e9"}, {BA, "d9"}, {BE, "c9"}, {BE2, "g9"}},
       Red, draw(Black)},
      {"against one advisor and one elephant", {{RK, "e0"}, {RH, "b2"}, {BK, "e9"}, {BA, "d9"}, {BE, "c9"}},
       Red, fixed(0, EG_MATERIAL_HALF)},
      {"against two advisors, pawn across", {{RK, "e0"}, {RH, "e7"}, {BK, "e9"}, {BA, "d9"}, {BA2, "f9"}, {BP1, "c3"}},
       Black, draw(Black)},
      {"pinned on f7 between the kings, bare", {{RK, "f0"}, {RH, "f7"}, {BK, "f9"}, {BA, "e8"}, {BP1, "c3"}},
       Red, win(Black, 193000)},
      {"pinned on f7, an advisor at home", {{RK, "f0"}, {RA, "e1"}, {RH, "f7"}, {BK, "f9"}, {BA, "e8"}, {BP1, "c3"}},
       Black, draw(Black)},
      {"the same on file d, king on d1", {{RK, "d1"}, {RH, "d7"}, {BK, "d8"}, {BE, "c9"}, {BP1, "g2"}}, Red, win(Black, 193000)},
      {"king on d1 but d2 blocked", {{RK, "d1"}, {RH, "d7"}, {BK, "d8"}, {BE, "c9"}, {BP1, "d2"}}, Red, fixed(0, EG_MATERIAL_HALF)},
      {"on e7 as the one screen between the kings", {{RK, "e0"}, {RE, "c0"}, {RH, "e7"}, {BK, "e9"}, {BP1, "c3"}},
       Red, draw(Black)},
      {"pinned beside the king, pawn far across", {{RK, "e0"}, {RH, "e8"}, {BK, "e9"}, {BE, "c9"}, {BP1, "c3"}},
       Black, win(Black, 191500)},
      // The pinned horse falls only when black keeps a guard: without one
      // the rule gives way to the later steps' half material.
      {"pinned beside the king, black without a guard", {{RK, "e0"}, {RH, "e8"}, {BK, "e9"}, {BP1, "c3"}},
       Black, fixed(0, EG_MATERIAL_HALF)},
      {"the pawn that ties nothing when an advisor guards e2", {{RK, "f0"}, {RA, "e1"}, {RH, "f7"}, {BK, "f9"}, {BA, "e8"}, {BP1, "e2"}},
       Red, fixed(0, EG_MATERIAL_HALF)},
      {"against a bare king", {{RK, "e0"}, {RH, "b2"}, {BK, "d9"}}, Red, win(Red, 198500)},
      {"against a bare king, own king off the centre", {{RK, "d0"}, {RH, "b2"}, {BK, "e9"}}, Black, win(Red, 198000)},
  });
}

// Without a pawn of its own the cannon needs an advisor, and the deduction is the same for two
// black advisors as for one advisor and a pawn at home: (388 - 2) x 500 = 193000. An advisor on d0
// can step only to e1, and a black pawn on e2 bears on that square, which is why it counts as
// tied. With the pawn on d2 the result depends on the move: red to play wins, black to play draws.
TEST(MaterialVsDefenders, LoneCannon) {
  check({
      {"king d0 under the centre cannon, pawn a6", {{RK, "d0"}, {RC, "e5"}, {RP1, "a6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "f9"}, {BE, "e7"}},
       Red, win(Red, 195500)},
      {"the same reflected: king f1, advisor d9, pawn i6", {{RK, "f1"}, {RC, "e3"}, {RP1, "i6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "e7"}},
       Black, win(Red, 195500)},
      {"one elephant, pawn in the corner", {{RK, "d0"}, {RC, "e6"}, {RP1, "c9"}, {BK, "e9"}, {BA, "e8"}, {BA2, "f9"}, {BE, "e7"}},
       Red, win(Red, 199000)},
      {"far elephant, pawn h7", {{RK, "d0"}, {RC, "e6"}, {RP1, "h7"}, {BK, "e9"}, {BA, "e8"}, {BA2, "f9"}, {BE, "e7"}, {BE2, "g5"}},
       Red, win(Red, 199000)},
      {"two elephants, pawn on the advisor's wing", {{RK, "d0"}, {RC, "b2"}, {RP1, "g8"}, {BK, "e9"}, {BA, "e8"}, {BA2, "f9"}, {BE, "c9"}, {BE2, "g9"}},
       Red, draw(Black)},
      {"no pawn, no advisor, one defending advisor", {{RK, "e0"}, {RC, "e5"}, {BK, "e9"}, {BA, "e8"}}, Red, draw(Black)},
      {"no pawn against two elephants", {{RK, "e0"}, {RA, "e1"}, {RC, "e5"}, {BK, "e9"}, {BE, "c9"}, {BE2, "g9"}}, Black, draw(Black)},
      {"advisors only: (388 - 2) x 500", {{RK, "e0"}, {RA, "e1"}, {RC, "e5"}, {BK, "e9"}, {BA, "d9"}, {BA2, "f9"}}, Red, win(Red, 193000)},
      {"advisor and pawn at home: (388 - 2) x 500", {{RK, "e0"}, {RA, "e1"}, {RC, "e5"}, {BK, "e9"}, {BA, "d9"}, {BP1, "a6"}},
       Red, win(Red, 193000)},
      {"lone advisor tied to the pawn on e2", {{RK, "f0"}, {RA, "d0"}, {RC, "b5"}, {BK, "e9"}, {BA, "e8"}, {BP1, "e2"}},
       Red, draw(Black)},
      {"pawn on d2: the king on f1 frees the advisor when to move", {{RK, "f1"}, {RA, "d0"}, {RC, "b5"}, {BK, "e9"}, {BA, "e8"}, {BP1, "d2"}},
       Red, win(Red, 193000)},
      {"pawn on d2: not when the defender moves", {{RK, "f1"}, {RA, "d0"}, {RC, "b5"}, {BK, "e9"}, {BA, "e8"}, {BP1, "d2"}},
       Black, draw(Black)},
      {"advisor and elephant: drawish", {{RK, "e0"}, {RA, "e1"}, {RC, "e5"}, {BK, "e9"}, {BA, "e8"}, {BE, "c9"}}, Red, drawishSixth()},
  });
}

// The number taken from the base matches black's advisors and elephants: two in the first row,
// four against the full guard, one in the last. Black's pawn on a6 lowers the base instead, from
// 390 to 389, so (389 - 2) x 500 = 193500.
TEST(MaterialVsDefenders, TwoMinorsWithoutChariot) {
  check({
      {"horse and cannon: (390 - 2) x 500", {{RK, "e0"}, {RH, "b2"}, {RC, "b5"}, {BK, "e9"}, {BA, "e8"}, {BE, "c9"}}, Red, win(Red, 194000)},
      {"the same with the pawn: (389 - 2) x 500", {{RK, "e0"}, {RH, "b2"}, {RC, "b5"}, {BK, "e9"}, {BA, "e8"}, {BE, "c9"}, {BP1, "a6"}},
       Black, win(Red, 193500)},
      {"two cannons and a crossed pawn: (386 - 4) x 500", {{RK, "e0"}, {RC, "b5"}, {RC2, "h5"}, {RP1, "a6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "c9"}, {BE2, "g9"}},
       Red, win(Red, 191000)},
      {"two horses: (381 - 1) x 500", {{RK, "e0"}, {RH, "b2"}, {RH2, "h2"}, {BK, "e9"}, {BA, "e8"}}, Red, win(Red, 190000)},
  });
}

// For cannon and advisor the deduction shrinks as black's pawn sinks: 8 on rank 2, 7 on rank 1, 6
// on rank 0. On a1 that gives (400 - 7) x 500 = 196500. On a3 the rule does not apply at all and
// the half is expected. A pawn on e2 draws instead, because it ties the advisor on d0.
TEST(MaterialVsDefenders, BareKing) {
  check({
      {"two cannons on one rank: (395 - 3) x 500", {{RK, "e0"}, {RC, "b5"}, {RC2, "h5"}, {BK, "e9"}}, Red, win(Red, 196000)},
      {"two cannons low, king on e2: 395 x 500", {{RK, "e2"}, {RC, "b0"}, {RC2, "h1"}, {BK, "d9"}}, Black, win(Red, 197500)},
      {"the same with a screen between the kings: (395 - 1) x 500", {{RK, "e2"}, {RC, "b0"}, {RC2, "h1"}, {BK, "e9"}, {BP1, "e5"}},
       Red, win(Red, 196500)},
      {"cannon and advisor, pawn on e2", {{RK, "f0"}, {RA, "d0"}, {RC, "b5"}, {BK, "e9"}, {BP1, "e2"}}, Red, draw(Black)},
      {"cannon and advisor, pawn on a2: (400 - 8) x 500", {{RK, "e0"}, {RA, "e1"}, {RC, "b5"}, {BK, "e9"}, {BP1, "a2"}}, Red, win(Red, 196000)},
      {"pawn on a1: (400 - 7) x 500", {{RK, "e0"}, {RA, "e1"}, {RC, "b5"}, {BK, "e9"}, {BP1, "a1"}}, Black, win(Red, 196500)},
      {"pawn on a0: (400 - 6) x 500", {{RK, "e0"}, {RA, "e1"}, {RC, "b5"}, {BK, "e9"}, {BP1, "a0"}}, Red, win(Red, 197000)},
      {"pawn still high: no rule, kind 16", {{RK, "e0"}, {RA, "e1"}, {RC, "b5"}, {BK, "e9"}, {BP1, "a3"}}, Red, fixed(0, EG_MATERIAL_HALF)},
      {"chariot", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}}, Red, win(Red, 199000)},
      {"chariot against the pawn", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BP1, "a6"}}, Black, win(Red, 198500)},
  });
}

// Two cannons against a lone elephant are graded in steps of 50, not 500: 195500 + 50 x 3 =
// 195650, and one step less with a cannon on e4. Once black also has a pawn on a0, the coarser
// scale returns with (400 - 10) x 500 = 195000. The last row expects 198000, the same figure as
// the plain horse against an advisor, showing that the pawn on e7 adds nothing there.
TEST(MaterialVsDefenders, OneGuard) {
  check({
      {"two cannons against an elephant: 195500 + 50 x 3", {{RK, "e2"}, {RC, "b0"}, {RC2, "h5"}, {BK, "d9"}, {BE, "c9"}},
       Red, win(Red, 195650)},
      {"the same, a cannon on e4: 195500 + 50 x 2", {{RK, "e2"}, {RC, "b0"}, {RC2, "e4"}, {BK, "d9"}, {BE, "c9"}},
       Black, win(Red, 195600)},
      {"the same with the pawn near: (400 - 10) x 500", {{RK, "e2"}, {RC, "b0"}, {RC2, "h5"}, {BK, "d9"}, {BE, "c9"}, {BP1, "a0"}},
       Red, win(Red, 195000)},
      {"chariot against an advisor", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BA, "e8"}}, Red, win(Red, 198500)},
      {"horse against an advisor: (400 - 4) x 500", {{RK, "e0"}, {RH, "b2"}, {BK, "e9"}, {BA, "e8"}}, Black, win(Red, 198000)},
      {"cannon and advisor against an advisor", {{RK, "e0"}, {RA, "e1"}, {RC, "b5"}, {BK, "e9"}, {BA, "e8"}}, Red, win(Red, 193500)},
      {"cannon and advisor against an elephant, king e2 sees e6", {{RK, "e2"}, {RA, "d0"}, {RC, "b0"}, {BK, "e9"}, {BE, "c9"}},
       Red, win(Red, 197000)},
      {"the same, advisor e1 and cannon e0: (400 - 8) x 500", {{RK, "d0"}, {RA, "e1"}, {RC, "e0"}, {BK, "e9"}, {BE, "c9"}},
       Red, win(Red, 196000)},
      {"elephant e2 and pawn e7, king off e1/e0", {{RK, "d0"}, {RE, "e2"}, {RH, "b2"}, {RP1, "e7"}, {BK, "e9"}, {BA, "f9"}},
       Red, win(Red, 197000)},
      {"king home, advisor f9, pawn d7", {{RK, "e0"}, {RE, "e2"}, {RH, "b2"}, {RP1, "e7"}, {RP2, "d7"}, {BK, "e9"}, {BA, "f9"}},
       Black, win(Red, 198500)},
      {"king home, advisor e8: the horse rule takes over", {{RK, "e0"}, {RE, "e2"}, {RH, "b2"}, {RP1, "e7"}, {BK, "e9"}, {BA, "e8"}},
       Red, win(Red, 198000)},
  });
}

// Against the full guard a lone chariot is worth 194500 with a pawn across, 192000 when it can
// reach an open back rank, and 191000 with neither. In the a8 row nothing but the king stands on
// rank 9, and the advisor on e8 is the only piece between the kings. The drawish row expects red's
// contempt plus half the piece-square score, not a win figure.
TEST(MaterialVsDefenders, TwoToFourGuards) {
  check({
      {"two advisors, cannon and advisor", {{RK, "e0"}, {RA, "d0"}, {RC, "b2"}, {RP1, "a3"}, {RP2, "i3"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}},
       Red, win(Red, 192500)},
      {"two elephants, king in the corner, advisor e1", {{RK, "e0"}, {RA, "e1"}, {RC, "b2"}, {RP1, "a3"}, {RP2, "i3"}, {BK, "d9"}, {BE, "c9"}, {BE2, "g9"}},
       Red, win(Red, 199000)},
      {"three guards, two cannons, king free: drawish /2", {{RK, "d0"}, {RC, "b5"}, {RC2, "h5"}, {BK, "e8"}, {BA, "d9"}, {BA2, "f9"}, {BE, "c9"}},
       Red, fixed(kContemptRed + kPieceSquareScore / 2, EG_DRAWISH)},
      {"full guard, lone chariot, counted pawn", {{RK, "e0"}, {RR, "a5"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "c9"}, {BE2, "g9"}},
       Red, win(Red, 194500)},
      {"full guard, chariot reaches an open a9", {{RK, "e0"}, {RR, "a8"}, {BK, "e9"}, {BA, "e8"}, {BA2, "f7"}, {BE, "c5"}, {BE2, "g5"}},
       Red, win(Red, 192000)},
      {"full guard, no crossing, pawn at home", {{RK, "d0"}, {RR, "a5"}, {RP1, "a3"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "c9"}, {BE2, "g9"}},
       Black, win(Red, 191000)},
      {"full guard, chariot and cannon", {{RK, "d0"}, {RR, "a5"}, {RC, "b2"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "c9"}, {BE2, "g9"}},
       Red, win(Red, 195000)},
  });
}

// The first row expects the stronger cut of the material, not the half, although red has a pawn
// across. The second has two guards to deduct, so (382 - 2) x 500 = 190000.
TEST(MaterialVsDefenders, FollowUps) {
  check({
      {"horse and pawn against both advisors and a counting pawn", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BP1, "c3"}},
       Red, fixed(0, EG_MATERIAL_CUT)},
      {"two cannons, advisor, uncrossed pawn: (382 - 2) x 500", {{RK, "e0"}, {RA, "e1"}, {RC, "b5"}, {RC2, "h5"}, {RP1, "a3"}, {BK, "e9"}, {BA, "e8"}, {BE, "c9"}},
       Red, win(Red, 190000)},
  });
}

// The two places where the black-named evaluator is not the mirror.
TEST(MaterialVsDefenders, TwinDifferences) {
  // These positions are judged one evaluator at a time, because a table would demand the same
  // verdict from both. The piece-square score and contempts go in unchanged even for a mirrored
  // position, so the expected signs below have to allow for that.
  auto run = [](EndgameEvaluator eval, const Placement& pieces, Side toMove) {
    return judge(eval, pieces, toMove, kPieceSquareScore, kContemptRed, kContemptBlack);
  };
  // Cannon and advisor against a bare king: 199500 for red, 197500 for black.
  const Placement bare = placement({{RK, "e0"}, {RA, "e1"}, {RC, "b5"}, {BK, "e9"}});
  // Both results count in favour of the side to move, so the win figure is positive in each. The
  // piece-square share is seen from red's side: an eighth of it is added when red moves and taken
  // off when black does.
  EXPECT_EQ(run(evalRedVsDefenders, bare, Red).score, 199500 + kPieceSquareScore / 8);
  EXPECT_EQ(run(evalBlackVsDefenders, colourMirrored(bare), Black).score, 197500 - kPieceSquareScore / 8);

  // A lone horse stuck on f7 against a pawn held back by an elephant (count
  // -1): red's evaluator wants a count of exactly 1, black's any non-zero one.
  const Placement held = placement({{RK, "f0"}, {RE, "a2"}, {RH, "f7"}, {BK, "f9"}, {BA, "e8"}, {BP1, "c6"}});
  // The pawn count reads the position that is currently set up, so the pieces must be placed
  // before it is asked.
  setPosition(held, Red);
  // The comparison rests on a count of -1, which is non-zero yet not 1. If the fixture stopped
  // producing it, both evaluators could agree and the checks below would lose their point, so the
  // test ends here.
  ASSERT_EQ(countBlackPawnsAbove(1), -1);
  EXPECT_EQ(run(evalRedVsDefenders, held, Red).kind, EG_MATERIAL_HALF);
  // The mirrored position hands the stuck horse to black, and -1 passes the looser non-zero
  // condition, so this evaluator reaches the draw where red's falls through to the half.
  const EndgameResult b = run(evalBlackVsDefenders, colourMirrored(held), Black);
  EXPECT_EQ(b.kind, EG_FINAL_OTHER);  // a draw for red, the defender, with black to move
  EXPECT_EQ(b.score, kContemptRed - kPieceSquareScore / 8);
}

// Takes the OneGuard row with the king at home and the advisor on e8, without its pawn on e7. The
// step must leave the verdict open so that a later rule can still decide.
TEST(MaterialVsDefenders, SingleDefenderWritesNoVerdictWithoutAPawn) {
  setPosition(placement({{RK, "e0"}, {RE, "e2"}, {RH, "b2"}, {BK, "e9"}, {BA, "e8"}}), Red);
  // Both fields start with marker values. A kind still at -1 would mean the step wrote nothing,
  // which differs from reporting no verdict, and the score has to keep its marker.
  EndgameResult r{kUntouched, -1};
  evalRedVsSingleDefender(r);
  EXPECT_EQ(r.kind, EG_NO_VERDICT);
  EXPECT_EQ(r.score, kUntouched);
}

TEST(MaterialVsDefenders, BlackTwinMirrorsTheRedOne) {
  // Leaves out the two named differences.
  auto mirrored = [] {
    // The horse must be red's only major piece with no pawn beside it; only then does the
    // differing pawn-count condition matter.
    const bool loneHorse = countOf<Red>(ptype::Horse) == 1 && majorCount[Red] == 1 && countOf<Red>(ptype::Pawn) == 0;
    // Matches cannon and advisor against a king with neither guards nor pawns, where red gets
    // 199500 and black 197500. One black pawn or guard puts the position back into the comparison.
    const bool cannonAdvisor = countOf<Black>(ptype::Advisor) + countOf<Black>(ptype::Elephant) == 0 &&
                               countOf<Red>(ptype::Cannon) == 1 && countOf<Red>(ptype::Advisor) > 0 &&
                               countOf<Black>(ptype::Pawn) == 0;
    const int k1 = countBlackPawnsAbove(1);
    // With a lone horse, counts of 0 and 1 stay in: 0 fails both evaluators' conditions and 1
    // meets both. Other values, such as -1, meet only black's and are skipped. Placements where
    // red has no major piece are left out as well.
    return majorCount[Red] > 0 && !(loneHorse && k1 != 0 && k1 != 1) && !cannonAdvisor;
  };
  // The three runs share one total, so the final check asks for a verdict somewhere among them and
  // not in each. The second and third narrow red to horses or to cannons, which gives the rules
  // for those pieces more of the placements.
  int verdicts = 0;
  verdicts += checkTwinProperty(evalRedVsDefenders, evalBlackVsDefenders, "KAEHCRP", "KAEP", 22801, mirrored);
  verdicts += checkTwinProperty(evalRedVsDefenders, evalBlackVsDefenders, "KAEHP", "KAEP", 22802, mirrored);
  verdicts += checkTwinProperty(evalRedVsDefenders, evalBlackVsDefenders, "KAECP", "KAEP", 22803, mirrored);
  EXPECT_GT(verdicts, 0);
}

}  // namespace
}  // namespace cc
