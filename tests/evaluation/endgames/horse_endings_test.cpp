/*
 * Checks the evaluators for endings in which horses, mostly with pawns, meet a cannon, pawns or
 * other horses. Each table test hands a red-named evaluator, its black-named counterpart and a
 * list of rows to checkCases; a row holds a name, the pieces by square, the side to move and the
 * expected verdict. Red's home rank is 0 and black's is 9, so a red pawn is across the river from
 * rank 5 up and a black one from rank 4 down. Neighbouring rows often differ in one piece or
 * square, which marks where a rule stops, and none() expects no verdict there. The last test
 * leaves the tables and compares the evaluators of each pair over seeded placements.
 */
#include <gtest/gtest.h>

#include "cc_engine/evaluation/endgames/horse_endings.h"
#include "tests/evaluation/endgames/verdict_cases.h"

namespace cc {
namespace {

using namespace test;
using namespace test::pc;

// The number of black elephants decides which rows apply. With none, the pawn has to stand below
// the king: c6 against a king on e8 wins, d8 against f8 gets no verdict. With one, a pawn on d8
// wins only while red's king is on the f file, and a pawn on f8 while it is on the d file. With
// two, a king on f9 draws with the cannon on g8 but not on h8, while a king on e9 draws even with
// the cannon away on a5.
TEST(HorseEndings, HorsePawnsAgainstBareCannon) {
  checkCases(evalRedKnightPawnsVsBareCannon, evalBlackKnightPawnsVsBareCannon, {
      {"pawns on the back rank or at home only", {{RK, "e0"}, {RH, "b2"}, {RP1, "c9"}, {RP2, "a3"}, {BK, "e8"}, {BC, "h5"}},
       Red, draw(Black)},
      {"no elephant, a pawn below the king", {{RK, "e0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e8"}, {BC, "h5"}},
       Black, win(Red, 197500)},
      {"no elephant, the pawn level with the king", {{RK, "e0"}, {RH, "b2"}, {RP1, "d8"}, {BK, "f8"}, {BC, "h5"}},
       Red, none()},
      {"one elephant, pawn d8, king up the f file", {{RK, "f0"}, {RH, "b2"}, {RP1, "d8"}, {BK, "e9"}, {BE, "a7"}, {BC, "b5"}},
       Red, win(Red, 197500)},
      {"one elephant, pawn d8, king on the d file", {{RK, "d0"}, {RH, "b2"}, {RP1, "d8"}, {BK, "e9"}, {BE, "a7"}, {BC, "b5"}},
       Red, none()},
      {"one elephant, pawn f8, king up the d file", {{RK, "d0"}, {RH, "b2"}, {RP1, "f8"}, {BK, "e9"}, {BE, "a7"}, {BC, "b5"}},
       Black, win(Red, 197500)},
      {"two elephants, king in the corner, cannon beside", {{RK, "e0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "f9"}, {BE, "c9"}, {BE2, "e7"}, {BC, "g8"}},
       Red, draw(Black)},
      {"two elephants, king on e9", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BE, "c9"}, {BE2, "e7"}, {BC, "a5"}},
       Black, draw(Black)},
      {"two elephants, cannon too far", {{RK, "e0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "f9"}, {BE, "c9"}, {BE2, "e7"}, {BC, "h8"}},
       Red, none()},
      {"two pawns across", {{RK, "e0"}, {RH, "b2"}, {RP1, "c6"}, {RP2, "g6"}, {BK, "f9"}, {BE, "c9"}, {BC, "g8"}},
       Red, none()},
  });
}

// The first two rows differ only in the black pawn on e3, which turns a win of 195000 into no
// verdict. In the pinned rows the horse is the sole piece between the kings, so it cannot leave
// the e file. With the horse on e5, a pawn on d5, which can step sideways to guard it, removes the
// verdict, whereas a pawn on a6 guards nothing and the plain 195000 stays.
TEST(HorseEndings, HorsePawnsAgainstPawns) {
  checkCases(evalRedKnightPawnsVsPawns, evalBlackKnightPawnsVsPawns, {
      {"a counted enemy pawn and no advisor", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BP1, "e3"}},
       Red, none()},
      {"pawn across", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e9"}}, Red, win(Red, 195000)},
      {"pawn on e8, king in the corner", {{RK, "d0"}, {RH, "b2"}, {RP1, "e8"}, {BK, "f9"}}, Black, win(Red, 195500)},
      {"pinned horse beside the king", {{RK, "e0"}, {RH, "e7"}, {RP1, "c6"}, {BK, "e8"}}, Red, none()},
      {"pinned horse guarded by a pawn", {{RK, "e0"}, {RH, "e5"}, {RP1, "d5"}, {BK, "e9"}}, Red, none()},
      {"pinned horse, nobody guards it", {{RK, "e0"}, {RH, "e5"}, {RP1, "a6"}, {BK, "e9"}}, Red, win(Red, 195000)},
      {"nothing across, an enemy pawn counted", {{RK, "d0"}, {RA, "e1"}, {RH, "b2"}, {RP1, "a3"}, {BK, "e9"}, {BP1, "e4"}},
       Red, draw(Black)},
      {"nothing across, no enemy pawn", {{RK, "d0"}, {RA, "e1"}, {RH, "b2"}, {RP1, "a3"}, {BK, "e9"}}, Red, none()},
  });
}

// Several draws hang on one horse jump with its leg square free: c7 to e8 over d7, or c5 to e6
// over d5. Adding an elephant on e7 to the latter position changes the plain draw into a
// provisional one plus 100. The row with 10 + 200 expects 210 in all, so what the first step gave
// must survive the second. In the last row the pinned horse on e5 is attacked from c4, and that
// alone has to hold back a verdict although two pawns are across against an unguarded king.
TEST(HorseEndings, HorsePawnsAgainstHorse) {
  checkCases(evalRedKnightPawnsVsKnight, evalBlackKnightPawnsVsKnight, {
      {"enemy horse reaches e8", {{RK, "d0"}, {RH, "h2"}, {RP1, "c6"}, {BK, "e9"}, {BE, "c9"}, {BH, "c7"}},
       Red, draw(Black)},
      {"king d9, horses on d7 and c7", {{RK, "e0"}, {RH, "d7"}, {RP1, "a6"}, {BK, "d9"}, {BE, "g9"}, {BH, "c7"}},
       Black, draw(Black)},
      {"two pawns, own horse reaches e6", {{RK, "d0"}, {RH, "c5"}, {RP1, "a6"}, {RP2, "i6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "c9"}, {BH, "a9"}},
       Red, draw(Black)},
      {"two pawns, e7 held: provisional plus 100", {{RK, "d0"}, {RH, "c5"}, {RP1, "a6"}, {RP2, "i6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "c9"}, {BE2, "e7"}, {BH, "a9"}},
       Red, drawPlus(Red, 100)},
      {"provisional, then the palace pattern", {{RK, "e0"}, {RH, "h2"}, {RP1, "c9"}, {RP2, "i6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "f9"}, {BE, "c5"}, {BE2, "g5"}, {BH, "a9"}},
       Black, drawPlus(Red, 10 + 200)},
      {"no elephant, advisor outnumbered", {{RK, "d0"}, {RH, "h2"}, {RP1, "c6"}, {RP2, "g6"}, {BK, "e9"}, {BA, "e8"}, {BH, "a9"}},
       Red, win(Red, 195000)},
      {"no guard, first pawn in the corner's reach", {{RK, "d0"}, {RH, "h2"}, {RP1, "d8"}, {BK, "f9"}, {BH, "a9"}},
       Red, win(Red, 195500)},
      {"no guard, pawn on e8 in the palace", {{RK, "d0"}, {RH, "h2"}, {RP1, "e8"}, {BK, "f9"}, {BH, "a9"}},
       Black, win(Red, 196000)},
      {"no guard, king come out", {{RK, "d0"}, {RH, "h2"}, {RP1, "c6"}, {BK, "e7"}, {BH, "a9"}}, Red, none()},
      {"enough advisors: the palace pattern only", {{RK, "d0"}, {RH, "h2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}, {BH, "a9"}},
       Red, none()},
      {"one advisor, pawn e7, enemy horse far", {{RK, "d0"}, {RH, "h2"}, {RP1, "e7"}, {BK, "d8"}, {BA, "f9"}, {BH, "a0"}},
       Red, win(Red, 195500)},
      {"one advisor, pawn e7, enemy horse a jump away", {{RK, "d0"}, {RH, "h2"}, {RP1, "e7"}, {BK, "d8"}, {BA, "f9"}, {BH, "c8"}},
       Red, none()},
      {"pinned horse attacked", {{RK, "e0"}, {RH, "e5"}, {RP1, "c6"}, {RP2, "g6"}, {BK, "e9"}, {BH, "c4"}},
       Red, none()},
  });
}

// Rows with fixed(0, ...) expect a score of exactly zero and test which material kind comes back:
// two red advisors give the cut, one gives the half. The fortress draws depend on exact squares.
// Moving the second black horse from b3 to b4 is enough to drop the d2 draw to the half.
TEST(HorseEndings, HorseAgainstTwoHorses) {
  checkCases(evalRedKnightVsTwoKnights, evalBlackKnightVsTwoKnights, {
      {"two advisors", {{RK, "e0"}, {RA, "d0"}, {RA2, "e1"}, {RH, "c3"}, {BK, "e9"}, {BH, "c5"}, {BH2, "g5"}},
       Red, fixed(0, EG_MATERIAL_CUT)},
      {"one advisor", {{RK, "e0"}, {RA, "d0"}, {RH, "c3"}, {BK, "e9"}, {BH, "c5"}, {BH2, "g5"}},
       Black, fixed(0, EG_MATERIAL_HALF)},
      {"two elephants, the d2 fortress", {{RK, "d2"}, {RE, "a2"}, {RE2, "i2"}, {RH, "c3"}, {BK, "e9"}, {BH, "f0"}, {BH2, "b3"}},
       Red, draw(Red)},
      {"two elephants, the f2 fortress", {{RK, "f2"}, {RE, "a2"}, {RE2, "i2"}, {RH, "g3"}, {BK, "e9"}, {BH, "d0"}, {BH2, "i5"}},
       Black, draw(Red)},
      {"two elephants, the second horse elsewhere", {{RK, "d2"}, {RE, "a2"}, {RE2, "i2"}, {RH, "c3"}, {BK, "e9"}, {BH, "f0"}, {BH2, "b4"}},
       Red, fixed(0, EG_MATERIAL_HALF)},
  });
}

// The same two advisors and centre cannon give no verdict without an elephant and a draw with one,
// once the pawn stands on e6. That pawn is then the single piece between the cannon on e5 and the
// advisor on e8. With the cannon off the centre file, the half needs the second advisor in front
// on f7; on d9 it gives nothing.
TEST(HorseEndings, HorsePawnsAgainstCannonAndGuards) {
  checkCases(evalRedKnightPawnsVsCannonGuards, evalBlackKnightPawnsVsCannonGuards, {
      {"no elephant", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d7"}, {BC, "e5"}},
       Red, none()},
      {"cannon on the centre file over one screen", {{RK, "d0"}, {RH, "b2"}, {RP1, "e6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d7"}, {BE, "c9"}, {BC, "e5"}},
       Red, draw(Black)},
      {"cannon elsewhere", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "f7"}, {BE, "c9"}, {BC, "h5"}},
       Black, fixed(0, EG_MATERIAL_HALF)},
      {"advisors e8 and d9", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "c9"}, {BC, "h5"}},
       Red, none()},
  });
}

// Here the horse's side is the one in danger, so the wins are black's. The values move in steps of
// 500: the pawn going from c5 to c4 lifts 198500 to 199000, and a king on e7 instead of e8 behind
// front advisors lifts 198000 to 198500. The draw with the palace shut needs the horse on c6,
// since b6 already yields no verdict. In the row on the kings' file the cannon on d6 attacks the
// horse on d3 over the pawn on d4.
TEST(HorseEndings, HorseAgainstCannon) {
  checkCases(evalRedKnightVsCannon, evalBlackKnightVsCannon, {
      {"king off the centre, no advisor", {{RK, "e0"}, {RH, "c2"}, {BK, "d9"}, {BC, "h7"}}, Red, draw(Red)},
      {"no pawn, king at home", {{RK, "e1"}, {RA, "d0"}, {RH, "c2"}, {BK, "f9"}, {BA, "e8"}, {BC, "h7"}},
       Black, draw(Red)},
      {"horse shuts the palace", {{RK, "e2"}, {RH, "c6"}, {BK, "d7"}, {BA, "e8"}, {BA2, "f9"}, {BC, "h9"}, {BP1, "a1"}},
       Red, draw(Red)},
      {"horse one file off", {{RK, "e2"}, {RH, "b6"}, {BK, "d7"}, {BA, "e8"}, {BA2, "f9"}, {BC, "h9"}, {BP1, "a1"}},
       Red, none()},
      {"bare horse, pawn and advisors coming", {{RK, "e0"}, {RH, "a0"}, {BK, "e9"}, {BA, "e8"}, {BC, "d9"}, {BP1, "c5"}},
       Red, win(Black, 198500)},
      {"pawn across, cannon on the back rank", {{RK, "e0"}, {RH, "a0"}, {BK, "e9"}, {BA, "e8"}, {BC, "d9"}, {BP1, "c4"}},
       Black, win(Black, 199000)},
      {"advisors in front, king low: a step nearer", {{RK, "e0"}, {RH, "a0"}, {BK, "e7"}, {BA, "d7"}, {BA2, "f7"}, {BE, "c9"}, {BC, "h9"}, {BP1, "c5"}},
       Red, win(Black, 198500)},
      {"advisors in front, king high", {{RK, "e0"}, {RH, "a0"}, {BK, "e8"}, {BA, "d7"}, {BA2, "f7"}, {BE, "c9"}, {BC, "h9"}, {BP1, "c5"}},
       Red, win(Black, 198000)},
      {"pinned horse beside the king", {{RK, "e0"}, {RH, "e8"}, {BK, "e9"}, {BC, "h7"}, {BP1, "a5"}},
       Red, win(Black, 199000)},
      {"front advisors and an open file", {{RK, "d0"}, {RH, "a0"}, {BK, "e8"}, {BA, "d7"}, {BA2, "f7"}, {BC, "h7"}},
       Black, win(Black, 198500)},
      {"cannon over the horse on the kings' file", {{RK, "d0"}, {RH, "d3"}, {BK, "d9"}, {BC, "d6"}, {BP1, "d4"}},
       Red, win(Black, 198500)},
      {"a guard keeps the second rule out", {{RK, "e0"}, {RA, "e1"}, {RH, "a0"}, {BK, "e8"}, {BA, "d7"}, {BA2, "f7"}, {BC, "h7"}},
       Red, none()},
  });
}

// The last two rows depend on which slot holds the pinned horse. RH2 on e8 blocks the draw, but RH
// on e8 with RH2 on a0 does not. Renaming RH2 to RH in the fourth row would therefore test
// something else.
TEST(HorseEndings, HorsePawnAgainstCannonPawn) {
  checkCases(evalRedKnightPawnVsCannonPawn, evalBlackKnightPawnVsCannonPawn, {
      {"king on e9", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "e9"}, {BE, "c9"}, {BC, "h5"}, {BP1, "a6"}},
       Red, draw(Black)},
      {"king f9, cannon g7", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "f9"}, {BE, "c9"}, {BC, "g7"}, {BP1, "a6"}},
       Black, draw(Black)},
      {"king f9, cannon h7", {{RK, "d0"}, {RH, "b2"}, {RP1, "c6"}, {BK, "f9"}, {BE, "c9"}, {BC, "h7"}, {BP1, "a6"}},
       Red, none()},
      {"second horse pinned beside the king", {{RK, "e0"}, {RH2, "e8"}, {RP1, "c6"}, {BK, "e9"}, {BE, "c9"}, {BC, "h5"}, {BP1, "a6"}},
       Red, none()},
      {"first horse pinned, the rule asks about the second", {{RK, "e0"}, {RH, "e8"}, {RH2, "a0"}, {RP1, "c6"}, {BK, "e9"}, {BE, "c9"}, {BC, "h5"}, {BP1, "a6"}},
       Red, draw(Black)},
  });
}

// A single advisor is enough to take the 188000 away, so the win is claimed only against a king
// without guards.
TEST(HorseEndings, TwoHorsesAgainstHorse) {
  checkCases(evalRedTwoKnightsVsKnight, evalBlackTwoKnightsVsKnight, {
      {"no guard", {{RK, "d0"}, {RH, "b2"}, {RH2, "h2"}, {BK, "e9"}, {BH, "c7"}}, Red, win(Red, 188000)},
      {"one advisor", {{RK, "d0"}, {RH, "b2"}, {RH2, "h2"}, {BK, "e9"}, {BA, "e8"}, {BH, "c7"}}, Black, none()},
  });
}

// The black twins read the same rules across the river, on any board.
TEST(HorseEndings, BlackTwinsMirrorTheRedOnes) {
  // One evaluator pair with the piece letters for each side. The letters follow the tables above:
  // "KEC", for instance, has no advisor because the bare cannon rows never give black one.
  struct Pair {
    EndgameEvaluator red, black;
    const char *redTypes, *blackTypes;
  };
  const Pair pairs[] = {
      {evalRedKnightPawnsVsBareCannon, evalBlackKnightPawnsVsBareCannon, "KAEHP", "KEC"},
      {evalRedKnightPawnsVsPawns, evalBlackKnightPawnsVsPawns, "KAEHP", "KEP"},
      {evalRedKnightPawnsVsKnight, evalBlackKnightPawnsVsKnight, "KAEHP", "KAEH"},
      {evalRedKnightVsTwoKnights, evalBlackKnightVsTwoKnights, "KAEH", "KAEH"},
      {evalRedKnightPawnsVsCannonGuards, evalBlackKnightPawnsVsCannonGuards, "KAEHP", "KAEC"},
      {evalRedKnightVsCannon, evalBlackKnightVsCannon, "KAEH", "KAECP"},
      {evalRedKnightPawnVsCannonPawn, evalBlackKnightPawnVsCannonPawn, "KAEHP", "KECP"},
      {evalRedTwoKnightsVsKnight, evalBlackTwoKnightsVsKnight, "KAEHP", "KAEH"},
  };
  // Each row gets its own seed, 2261 for the first and 2268 for the last. A row inserted in the
  // middle shifts the seeds of those after it, so new pairs are best appended.
  unsigned seed = 2261;
  for (const Pair& p : pairs) {
    const int verdicts = checkTwinProperty(p.red, p.black, p.redTypes, p.blackTypes, seed++);
    // A pair that never reached a verdict would agree trivially, so at least one verdict is
    // required for the comparison to mean anything.
    EXPECT_GT(verdicts, 0) << p.redTypes << " against " << p.blackTypes;
  }
}

}  // namespace
}  // namespace cc
