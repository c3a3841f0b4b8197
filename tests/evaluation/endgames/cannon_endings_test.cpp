/*
 * Pins the verdicts of the cannon ending evaluators, each red-named one together with its
 * black-named twin. The tables give a placement, the side to move and one expected verdict, which
 * both twins have to meet, so a position on which they disagree cannot stand there. Such positions
 * have a test of their own that calls the judging helper directly and holds one verdict per twin.
 * The last test compares the twins on seeded positions built from piece letters, with a filter for
 * the pair that is known to differ.
 */
#include <gtest/gtest.h>

#include "cc_engine/evaluation/endgames/cannon_endings.h"
#include "tests/evaluation/endgames/verdict_cases.h"

namespace cc {
namespace {

using namespace test;
using namespace test::pc;

// The red-named evaluator has Red as the defender here, so the wins in this table go to Black.
// Black pawns move down the board: e4 and c3 have crossed the river, while a6 and c6 still stand
// on their starting rank.
TEST(CannonEndings, BareCannonAgainstCannonAndPawns) {
  checkCases(evalRedBareCannonVsCannonPawns, evalBlackBareCannonVsCannonPawns, {
      {"one counted pawn, two at home", {{RK, "e0"}, {RC, "h0"}, {BK, "e9"}, {BC, "h9"}, {BP1, "e4"}, {BP2, "a6"}, {BP3, "c6"}},
       Red, draw(Red)},
      {"two pawns across, king on the centre file", {{RK, "d0"}, {RC, "h0"}, {BK, "e8"}, {BC, "h9"}, {BP1, "e4"}, {BP2, "c3"}},
       Red, win(Black, 189500)},
      {"king in the corner, e7 held, palace empty", {{RK, "d0"}, {RC, "h0"}, {BK, "d9"}, {BE, "e7"}, {BC, "h9"}, {BP1, "e4"}, {BP2, "c3"}},
       Black, win(Black, 189000)},
  });
}

// Neighbouring rows differ by little, to show where a rule stops. With advisors on e8 and d7 one
// pawn is a draw, and a second pawn on g6 removes the verdict. In the pinned row the files matter:
// between the red cannon on d3 and the king on d9 stand the black cannon on d7 and the pawn on d8,
// so if the black cannon leaves the file, the pawn becomes the single screen and the king is in
// check.
TEST(CannonEndings, CannonAndPawnsAgainstCannon) {
  checkCases(evalRedCannonPawnsVsCannon, evalBlackCannonPawnsVsCannon, {
      {"two elephants, one advisor, one pawn", {{RK, "e0"}, {RC, "h2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}, {BE, "c9"}, {BE2, "g9"}, {BC, "h7"}},
       Red, draw(Black)},
      {"all guards, two pawns, e8 empty", {{RK, "e0"}, {RC, "h2"}, {RP1, "c6"}, {RP2, "g6"}, {BK, "e9"}, {BA, "d9"}, {BA2, "f9"}, {BE, "c9"}, {BE2, "g9"}, {BC, "h7"}},
       Black, draw(Black)},
      {"two advisors, corners empty, one pawn", {{RK, "e0"}, {RC, "h2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d7"}, {BC, "h7"}},
       Red, draw(Black)},
      {"two advisors, two pawns", {{RK, "e0"}, {RC, "h2"}, {RP1, "c6"}, {RP2, "g6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d7"}, {BC, "h7"}},
       Red, none()},
      {"no pawn, cannon under its king", {{RK, "e0"}, {RA, "d0"}, {RC, "h2"}, {BK, "e9"}, {BC, "e5"}},
       Red, fixed(0, EG_MATERIAL_HALF)},
      {"no pawn, cannon under its king too deep", {{RK, "d0"}, {RA, "e1"}, {RC, "h2"}, {BK, "e9"}, {BC, "e2"}},
       Red, none()},
      {"one pawn against an elephant", {{RK, "e0"}, {RA, "d0"}, {RC, "h2"}, {RP1, "c6"}, {BK, "e9"}, {BE, "c9"}, {BC, "h7"}},
       Black, fixed(0, EG_MATERIAL_HALF)},
      {"king on d9, no advisor, pawn only on rank 8", {{RK, "e0"}, {RC, "h2"}, {RP1, "d8"}, {BK, "d9"}, {BE, "c9"}, {BC, "h7"}},
       Red, draw(Black)},
      {"the same with the cannon pinned", {{RK, "e0"}, {RC, "d3"}, {RP1, "d8"}, {BK, "d9"}, {BE, "c9"}, {BC, "d7"}},
       Red, fixed(0, EG_MATERIAL_HALF)},
  });
}

// Three rows share the black king on e8 with its cannon behind it on e9. With no advisor and the
// cannons on b0 and h0 that is a draw; a red cannon on e1 lifts the draw, and so does an advisor
// on e1 with the cannons left where they were. The bare king row expects the same 196500 as the
// row with a cannon on a5, so the defender's cannon does not lower that win.
TEST(CannonEndings, TwoCannonsAgainstBareCannon) {
  checkCases(evalRedTwoCannonsVsBareCannon, evalBlackTwoCannonsVsBareCannon, {
      {"king e2, cannons d0 and f1", {{RK, "e2"}, {RC, "d0"}, {RC2, "f1"}, {BK, "e9"}, {BC, "a5"}}, Red, win(Red, 196500)},
      {"the same against a bare king", {{RK, "e2"}, {RC, "d0"}, {RC2, "f1"}, {BK, "e9"}}, Black, win(Red, 196500)},
      {"no advisor, king in front of its cannon", {{RK, "d0"}, {RC, "b0"}, {RC2, "h0"}, {BK, "e8"}, {BC, "e9"}},
       Red, draw(Black)},
      {"an attacking cannon on that file", {{RK, "d0"}, {RC, "e1"}, {RC2, "h5"}, {BK, "e8"}, {BC, "e9"}},
       Red, win(Red, 194000)},
      {"an advisor: no draw rule", {{RK, "d0"}, {RA, "e1"}, {RC, "b0"}, {RC2, "h0"}, {BK, "e8"}, {BC, "e9"}},
       Black, win(Red, 193500)},
      {"king e1, both cannons on rank 0", {{RK, "e1"}, {RC, "d0"}, {RC2, "f0"}, {BK, "e9"}, {BC, "a5"}},
       Red, win(Red, 195500)},
  });
}

// A red pawn past the river attacks forward and sideways. From d8 and f8 the two pawns therefore
// cover d9, f9 and e8, every square a king on e9 can step to. With c8 in place of d8 the square d9
// stays open, and the table expects a win only while Black's own cannon stands on e8. Against a
// king on d9, pawns on e8 and f9 cover both exits, d8 and e9. The red king behind the d8 pawn is
// worth 500 more than on e0: 197500 against 197000.
TEST(CannonEndings, PawnsAgainstCannon) {
  checkCases(evalRedPawnsVsCannon, evalBlackPawnsVsCannon, {
      {"pawns d8 and f8, king behind d8", {{RK, "d0"}, {RP1, "d8"}, {RP2, "f8"}, {BK, "e9"}, {BC, "a5"}}, Red, win(Red, 197500)},
      {"pawns d8 and f8, king on e0", {{RK, "e0"}, {RP1, "d8"}, {RP2, "f8"}, {BK, "e9"}, {BC, "a5"}}, Black, win(Red, 197000)},
      {"pawns d8 and f8, advisors in both corners", {{RK, "e1"}, {RA, "d0"}, {RA2, "f0"}, {RP1, "d8"}, {RP2, "f8"}, {BK, "e9"}, {BC, "a5"}},
       Red, none()},
      {"pawns c8 and f8, the cannon on e8", {{RK, "e1"}, {RP1, "c8"}, {RP2, "f8"}, {BK, "e9"}, {BC, "e8"}}, Red, win(Red, 197000)},
      {"pawns c8 and f8, the cannon elsewhere", {{RK, "e1"}, {RP1, "c8"}, {RP2, "f8"}, {BK, "e9"}, {BC, "a5"}}, Red, none()},
      {"pawns f7, g7 and d8, king behind d8", {{RK, "d0"}, {RP1, "f7"}, {RP2, "g7"}, {RP3, "d8"}, {BK, "e9"}, {BC, "a5"}},
       Red, win(Red, 196500)},
      {"king d9, pawns e8 and f9", {{RK, "e0"}, {RP1, "e8"}, {RP2, "f9"}, {BK, "d9"}, {BC, "a5"}}, Black, win(Red, 197000)},
      {"king f8", {{RK, "e0"}, {RP1, "e8"}, {RP2, "d9"}, {BK, "f8"}, {BC, "a5"}}, Red, none()},
  });
}

// In the rows with the cannon on e3, the elephant on e7 and the advisor on e8 are two screens
// before e9. If that advisor moves, one screen is left and the cannon gives check, so it is
// pinned. The d9 and f9 cases look like reflections but count enemy pawns by different limits.
// With the red king on rank 0, the pawn on c2 lowers the d9 case to 199000, yet leaves the f9 case
// at 199500 because rank 2 is below its limit of 3. Folding the two cases into one would break a
// row.
TEST(CannonEndings, CannonAgainstPawns) {
  // Which slot a piece fills can decide the verdict. The two rows with cannons on a5 and h0 occupy
  // identical squares, but only with RC2 on a5 is there a win. In the row with the elephant tied
  // to a7, its step to c9 is blocked by the pawn on b8, and on c5 it would be hit by the cannon on
  // c2 over the elephant on c4. Pawns on rank 9, which can only move sideways, do not count as
  // across in the row names, while c6 does.
  checkCases(evalRedCannonVsPawns, evalBlackCannonVsPawns, {
      {"two screens to e9, advisors e8 and d9, pawn f8", {{RK, "e0"}, {RC, "e3"}, {RP1, "f8"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "e7"}},
       Red, win(Red, 199500)},
      {"no f8 pawn: king on file f and a wing pawn", {{RK, "f0"}, {RC, "e3"}, {RP1, "g6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "e7"}},
       Black, win(Red, 199000)},
      {"advisors e8 and f9, pawn d8", {{RK, "e0"}, {RC, "e3"}, {RP1, "d8"}, {BK, "e9"}, {BA, "e8"}, {BA2, "f9"}, {BE, "e7"}},
       Red, win(Red, 199500)},
      {"d9 case: pawns counted from above the king's rank", {{RK, "f2"}, {RC, "e3"}, {RP1, "f8"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "e7"}, {BP1, "c2"}},
       Red, win(Red, 199500)},
      {"d9 case: king at home sees the pawn", {{RK, "f0"}, {RC, "e3"}, {RP1, "f8"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "e7"}, {BP1, "c2"}},
       Red, win(Red, 199000)},
      {"f9 case: pawns counted from rank 3", {{RK, "d0"}, {RC, "e3"}, {RP1, "d8"}, {BK, "e9"}, {BA, "e8"}, {BA2, "f9"}, {BE, "e7"}, {BP1, "c2"}},
       Black, win(Red, 199500)},
      {"corner advisors, open wing, pawn f8", {{RK, "f0"}, {RA, "e1"}, {RC, "e4"}, {RP1, "e6"}, {RP2, "e8"}, {RP3, "f8"}, {BK, "e9"}, {BA, "d9"}, {BA2, "f9"}},
       Red, win(Red, 197500)},
      {"one pawn, no guards, enemy elephants only", {{RK, "e0"}, {RC, "h2"}, {RP1, "c6"}, {BK, "e9"}, {BE, "c9"}},
       Red, draw(Black)},
      {"one pawn, not across", {{RK, "e0"}, {RC, "h2"}, {RP1, "d9"}, {BK, "e8"}, {BA, "f9"}}, Black, draw(Black)},
      {"advisors against both elephants and an advisor, pawn not across", {{RK, "e0"}, {RA, "d0"}, {RC, "h2"}, {RP1, "d9"}, {BK, "e9"}, {BA, "e8"}, {BE, "c9"}, {BE2, "g9"}},
       Red, draw(Black)},
      {"elephant, pawn on e8, king in the corner", {{RK, "e0"}, {RE, "e2"}, {RC, "h2"}, {RP1, "e8"}, {BK, "f9"}, {BE, "a7"}},
       Red, win(Red, 199000)},
      {"advisor and a crossed pawn against advisor and elephant", {{RK, "e0"}, {RA, "d0"}, {RC, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}, {BE, "c9"}},
       Black, win(Red, 193500)},
      {"advisors against one elephant", {{RK, "e1"}, {RA, "d0"}, {RC, "b5"}, {BK, "e9"}, {BE, "c9"}}, Red, win(Red, 199500)},
      {"the same with the king on e2", {{RK, "e2"}, {RA, "d0"}, {RC, "b5"}, {BK, "e9"}, {BE, "c9"}}, Red, win(Red, 200000)},
      {"no advisor, a pawn beyond rank 7", {{RK, "e0"}, {RC, "b2"}, {RP1, "c6"}, {BK, "e9"}}, Red, win(Red, 199500)},
      {"lone pawn pinned before the second cannon", {{RK, "e0"}, {RC, "h0"}, {RC2, "a5"}, {RP1, "c5"}, {BK, "e9"}, {BP1, "e5"}},
       Red, win(Red, 199000)},
      {"the first cannon in line does not count", {{RK, "e0"}, {RC, "a5"}, {RC2, "h0"}, {RP1, "c5"}, {BK, "e9"}, {BP1, "e5"}},
       Red, none()},
      {"elephant tied to a7 by the cannon", {{RK, "e0"}, {RE, "c4"}, {RC, "c2"}, {RP1, "b8"}, {BK, "e9"}, {BE, "a7"}},
       Black, win(Red, 199000)},
      {"no elephant, the enemy pawn deep", {{RK, "e0"}, {RC, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}, {BP1, "c1"}},
       Red, win(Red, 198500)},
      {"an elephant against two", {{RK, "e0"}, {RE, "c0"}, {RC, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BE, "c9"}, {BE2, "g9"}},
       Red, win(Red, 199500)},
      {"an elephant against two and an advisor", {{RK, "e0"}, {RE, "c0"}, {RC, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}, {BE, "c9"}, {BE2, "g9"}},
       Red, none()},
  });
}

// Among the rows with all four guards, moving the cannon from e5 to b2 lowers the win from 191000
// to 190000. The row with one advisor against one keeps a red advisor on e1 on purpose: without it
// the twins part, and this table has room for one verdict only. A second cannon on b2 turns the
// drawish verdict for pawns on a3 and c3 into none.
TEST(CannonEndings, CannonAgainstDefenders) {
  checkCases(evalRedCannonVsDefenders, evalBlackCannonVsDefenders, {
      {"cannon e8 between the front advisors", {{RK, "d0"}, {RC, "e8"}, {RP1, "d8"}, {RP2, "f8"}, {BK, "e9"}, {BA, "d7"}, {BA2, "f7"}, {BE, "a7"}},
       Red, draw(Black)},
      {"cannon f8, pawns g8 and d8", {{RK, "d0"}, {RC, "f8"}, {RP1, "g8"}, {RP2, "d8"}, {BK, "f9"}, {BA, "f7"}, {BA2, "d7"}, {BE, "e7"}},
       Black, draw(Black)},
      {"cannon d8, pawn c8, advisors d7 and e8", {{RK, "e0"}, {RC, "d8"}, {RP1, "c8"}, {RP2, "a6"}, {BK, "d9"}, {BA, "d7"}, {BA2, "e8"}, {BE, "e7"}},
       Red, draw(Black)},
      {"all guards, cannon e5, king e1, d0 held", {{RK, "e1"}, {RA, "d0"}, {RC, "e5"}, {RP1, "d8"}, {RP2, "f8"}, {BK, "e9"}, {BA, "e8"}, {BA2, "f9"}, {BE, "a7"}, {BE2, "e7"}},
       Red, win(Red, 191000)},
      {"all guards, no cannon before the palace", {{RK, "e1"}, {RA, "d0"}, {RC, "b2"}, {RP1, "d8"}, {RP2, "f8"}, {BK, "e9"}, {BA, "e8"}, {BA2, "f9"}, {BE, "a7"}, {BE2, "e7"}},
       Black, win(Red, 190000)},
      {"all guards, king on an empty f file", {{RK, "f0"}, {RC, "e5"}, {RP1, "d8"}, {RP2, "f8"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "a7"}, {BE2, "c9"}},
       Red, win(Red, 192000)},
      {"all guards, king f9, cannon c8", {{RK, "d0"}, {RC, "c8"}, {RP1, "d8"}, {RP2, "g8"}, {BK, "f9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "a7"}, {BE2, "e7"}},
       Red, win(Red, 189500)},
      {"king d7 under an open line", {{RK, "e0"}, {RC, "h2"}, {RP1, "b6"}, {RP2, "a5"}, {BK, "d7"}, {BA, "e8"}},
       Red, win(Red, 199000)},
      {"two wings across, lone king", {{RK, "d0"}, {RC, "h2"}, {RP1, "c6"}, {RP2, "g6"}, {BK, "e9"}}, Black, win(Red, 193000)},
      {"one pawn across, advisors against an elephant", {{RK, "d0"}, {RA, "e1"}, {RC, "h2"}, {RP1, "c6"}, {RP2, "c9"}, {BK, "e8"}, {BE, "a7"}},
       Red, win(Red, 187000)},
      {"one advisor against one", {{RK, "d0"}, {RA, "e1"}, {RC, "h2"}, {RP1, "c6"}, {RP2, "c9"}, {BK, "e8"}, {BA, "f9"}},
       Red, win(Red, 197500)},
      {"pawns at home against two advisors", {{RK, "d0"}, {RC, "h2"}, {RP1, "a3"}, {RP2, "c3"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}},
       Red, drawishSixth()},
      {"the same with two cannons", {{RK, "d0"}, {RC, "h2"}, {RC2, "b2"}, {RP1, "a3"}, {RP2, "c3"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}},
       Black, none()},
  });
}

// The two differences of the black-named twin, each on its own: red's case
// as the red-named evaluator sees it, and its colour twin for the black one.
TEST(CannonEndings, BlackTwinDifferencesOfCannonAgainstDefenders) {
  struct Case {
    const char* name;
    NamedPlacement pieces;
    // Both verdicts are written from Red's side, the black one too, although its evaluator sees
    // the mirrored position.
    Verdict red, blackTwin;
  };
  // The first row is the one-advisor-each position of the table above without the advisor on e1:
  // the red evaluator gives nothing, the twin still gives 197500. The last two rows differ only by
  // that same advisor, which brings the twin back to the red answer.
  const Case cases[] = {
      {"a lone defending advisor needs no attacking one in the twin",
       {{RK, "d0"}, {RC, "h2"}, {RP1, "c6"}, {RP2, "c9"}, {BK, "e8"}, {BA, "f9"}}, none(), win(Red, 197500)},
      {"the twin's stuck pawns need an own advisor",
       {{RK, "d0"}, {RC, "h2"}, {RP1, "a3"}, {RP2, "c3"}, {BK, "e9"}, {BE, "g9"}}, drawishSixth(), none()},
      {"with that advisor both agree",
       {{RK, "d0"}, {RA, "e1"}, {RC, "h2"}, {RP1, "a3"}, {RP2, "c3"}, {BK, "e9"}, {BE, "g9"}}, drawishSixth(),
       drawishSixth()},
  };
  for (const Case& c : cases) {
    const Placement pieces = placement(c.pieces);
    const EndgameResult a = judge(evalRedCannonVsDefenders, pieces, Red, kPieceSquareScore, kContemptRed, kContemptBlack);
    const EndgameResult wantA = expectedResult(c.red, Red);
    EXPECT_EQ(a.kind, wantA.kind) << c.name;
    EXPECT_EQ(a.score, wantA.score) << c.name;
    // Mirroring has to change everything at once: colours, side to move, the sign of the
    // piece-square score and the two contempts. The result then reads as if Red were to move in
    // the unmirrored position, which is why the expectation below is built for Red.
    const EndgameResult b = judge(evalBlackCannonVsDefenders, colourMirrored(pieces), Black, -kPieceSquareScore,
                                  kContemptBlack, kContemptRed);
    const EndgameResult wantB = expectedResult(c.blackTwin, Red);
    EXPECT_EQ(b.kind, wantB.kind) << c.name << " (black twin)";
    EXPECT_EQ(b.score, wantB.score) << c.name << " (black twin)";
  }
}

TEST(CannonEndings, BlackTwinsMirrorTheRedOnes) {
  struct Pair {
    EndgameEvaluator red, black;
    // Piece letters each side may be given, so they have to suit the evaluator: the bare cannon's
    // side gets KC and no more.
    const char *redTypes, *blackTypes;
  };
  const Pair pairs[] = {
      {evalRedBareCannonVsCannonPawns, evalBlackBareCannonVsCannonPawns, "KC", "KAECP"},
      {evalRedCannonPawnsVsCannon, evalBlackCannonPawnsVsCannon, "KAECP", "KAEC"},
      {evalRedTwoCannonsVsBareCannon, evalBlackTwoCannonsVsBareCannon, "KAEC", "KC"},
      {evalRedPawnsVsCannon, evalBlackPawnsVsCannon, "KAEP", "KEC"},
      {evalRedCannonVsPawns, evalBlackCannonVsPawns, "KAECP", "KAEP"},
  };
  // Each pair takes the next seed, 2271 to 2275, and the call after the loop uses 2276. Inserting
  // or moving a pair shifts the seeds of those behind it, and with them the positions tried.
  unsigned seed = 2271;
  for (const Pair& p : pairs) {
    const int verdicts = checkTwinProperty(p.red, p.black, p.redTypes, p.blackTypes, seed++);
    // Agreement alone could be empty if the evaluators stayed silent throughout, so a positive
    // count is asked for as well.
    EXPECT_GT(verdicts, 0) << p.redTypes << " against " << p.blackTypes;
  }
  // Where the twins' named differences cannot matter: the defender keeps
  // both advisors and the attacker has one.
  const int verdicts = checkTwinProperty(evalRedCannonVsDefenders, evalBlackCannonVsDefenders, "KAECP", "KAEP",
                                         seed, [] {
                                           // Kinds start at 1 and the count array at 0, hence the
                                           // - 1. Two black advisors exclude the lone defending
                                           // advisor of the first difference; at least one red
                                           // advisor excludes the second, where the attacker has
                                           // none. The filter is stricter than needed: the row
                                           // above on which both twins agree has no black advisor
                                           // and would be dropped too. The counts are global, so
                                           // they describe the position loaded at that moment.
                                           return pieceCountOfKind[kind::BlackAdvisor - 1] == 2 &&
                                                  pieceCountOfKind[kind::RedAdvisor - 1] > 0;
                                         });
  EXPECT_GT(verdicts, 0);
}

}  // namespace
}  // namespace cc
