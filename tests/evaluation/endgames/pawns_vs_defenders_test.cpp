/*
 * Tests the evaluators for pawns against advisors and elephants through tables of positions, each
 * run on the red evaluator and colour-mirrored on the black one, and through a random twin check.
 * The tables state verdict forms, which checkCases turns into a kind and a score for its fixed
 * inputs. A none() row demands that the evaluator set EG_NO_VERDICT and leave the score at its
 * preset value.
 */
#include <gtest/gtest.h>

#include "cc_engine/evaluation/endgames/pawns_vs_defenders.h"
#include "tests/evaluation/endgames/verdict_cases.h"

namespace cc {
namespace {

using namespace test;
using namespace test::pc;

// Taking the first row as the base, moving the king from f9 to e9, or the pawns from rank 8 back
// to rank 6, removes the draw. For draw(Black) with red to move the expected score is black's
// contempt -23 minus black's eighth of the piece-square score, -10, which gives -13.
TEST(PawnsVsDefenders, FewerThanThreeCrossedPawnsNeverWin) {
  checkCases(evalRedPawnsVsDefenders, evalBlackPawnsVsDefenders, {
      {"front advisors, king in the corner", {{RK, "d0"}, {RP1, "c8"}, {RP2, "g8"}, {BK, "f9"}, {BA, "d7"}, {BA2, "f7"}, {BE, "c9"}},
       Red, draw(Black)},
      {"front advisors, king on f8 with the wing empty", {{RK, "d0"}, {RP1, "c8"}, {RP2, "d9"}, {BK, "f8"}, {BA, "d7"}, {BA2, "f7"}},
       Black, draw(Black)},
      {"front advisors, king on e9", {{RK, "d0"}, {RP1, "c8"}, {RP2, "g8"}, {BK, "e9"}, {BA, "d7"}, {BA2, "f7"}, {BE, "c9"}},
       Red, none()},
      {"pawns still on rank 6", {{RK, "d0"}, {RP1, "c6"}, {RP2, "g6"}, {BK, "f9"}, {BA, "d7"}, {BA2, "f7"}, {BE, "c9"}},
       Red, none()},
      {"lone king", {{RK, "d0"}, {RP1, "c6"}, {RP2, "g6"}, {RP3, "e3"}, {BK, "e8"}}, Red, none()},
  });
}

// In the rows with pawns on f7, a8 and i8 against a king on d7, an elephant on c9 or g9 reaches e7
// in one move and the draw holds; from a7 and i7 neither does and red wins. Putting the a8 pawn on
// b6 also turns the draw into a win.
TEST(PawnsVsDefenders, FullGuardWithAnAdvisorOnE8) {
  checkCases(evalRedPawnsVsDefenders, evalBlackPawnsVsDefenders, {
      {"advisor d9, king f9, pawns low", {{RK, "d0"}, {RP1, "a8"}, {RP2, "c8"}, {RP3, "g8"}, {BK, "f9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "c9"}, {BE2, "g9"}},
       Red, draw(Black)},
      {"king d7, pawn f7, an elephant reaches e7", {{RK, "e0"}, {RP1, "f7"}, {RP2, "a8"}, {RP3, "i8"}, {BK, "d7"}, {BA, "e8"}, {BA2, "f9"}, {BE, "c9"}, {BE2, "g9"}},
       Red, draw(Black)},
      {"king d7, pawn f7, neither elephant reaches e7", {{RK, "e0"}, {RP1, "f7"}, {RP2, "a8"}, {RP3, "i8"}, {BK, "d7"}, {BA, "e8"}, {BA2, "f9"}, {BE, "a7"}, {BE2, "i7"}},
       Black, win(Red, 190000)},
      {"king d7, a pawn further back", {{RK, "e0"}, {RP1, "f7"}, {RP2, "b6"}, {RP3, "i8"}, {BK, "d7"}, {BA, "e8"}, {BA2, "f9"}, {BE, "c9"}, {BE2, "g9"}},
       Red, win(Red, 190000)},
      {"king f7, pawn on h7", {{RK, "e0"}, {RP1, "h7"}, {RP2, "a8"}, {RP3, "c8"}, {BK, "f7"}, {BA, "e8"}, {BA2, "d9"}, {BE, "c9"}, {BE2, "g9"}},
       Red, win(Red, 190000)},
      {"king e9, advisors e8 and d9, pawn d8", {{RK, "e0"}, {RP1, "d8"}, {RP2, "c6"}, {RP3, "g6"}, {BK, "e9"}, {BA, "e8"}, {BA2, "d9"}, {BE, "c9"}, {BE2, "g9"}},
       Black, win(Red, 191000)},
  });
}

// The first two rows differ only in red's king: on d0, the black king's file, the win is worth
// 193000, on e0 only 190000. The score adds 83 / 8 = 10, so the first row expects 193010.
TEST(PawnsVsDefenders, PalacePatterns) {
  checkCases(evalRedPawnsVsDefenders, evalBlackPawnsVsDefenders, {
      {"king d8 boxed by f8, c7, d7", {{RK, "d0"}, {RP1, "f8"}, {RP2, "c7"}, {RP3, "d7"}, {BK, "d8"}}, Red, win(Red, 193000)},
      {"the same, own king off file d", {{RK, "e0"}, {RP1, "f8"}, {RP2, "c7"}, {RP3, "d7"}, {BK, "d8"}}, Red, win(Red, 190000)},
      {"king d9, pawns f8, c7, d6", {{RK, "d1"}, {RP1, "f8"}, {RP2, "c7"}, {RP3, "d6"}, {BK, "d9"}}, Black, win(Red, 192500)},
      {"king f8 boxed by d8, g7, f7", {{RK, "f0"}, {RP1, "d8"}, {RP2, "g7"}, {RP3, "f7"}, {BK, "f8"}}, Red, win(Red, 193000)},
      {"king f9, pawns d8, g7, f6", {{RK, "f2"}, {RP1, "d8"}, {RP2, "g7"}, {RP3, "f6"}, {BK, "f9"}}, Red, win(Red, 192500)},
      {"king e9, pawn f8", {{RK, "d0"}, {RP1, "f8"}, {RP2, "c6"}, {RP3, "g6"}, {BK, "e9"}}, Red, win(Red, 191000)},
      {"lone king on e8", {{RK, "d0"}, {RP1, "c6"}, {RP2, "e6"}, {RP3, "g6"}, {BK, "e8"}}, Black, win(Red, 190000)},
      {"front advisors hold the corner", {{RK, "d0"}, {RP1, "a8"}, {RP2, "c8"}, {RP3, "g8"}, {BK, "d9"}, {BA, "d7"}, {BA2, "f7"}, {BE, "c9"}},
       Red, draw(Black)},
  });
}

TEST(PawnsVsDefenders, BlackTwinMirrorsTheRedOne) {
  // The result counts the placements, out of 300, that got a verdict. Two evaluators that never
  // gave one would agree everywhere, so the count must be above zero.
  EXPECT_GT(checkTwinProperty(evalRedPawnsVsDefenders, evalBlackPawnsVsDefenders, "KAEP", "KAE", 2301), 0);
}

}  // namespace
}  // namespace cc
