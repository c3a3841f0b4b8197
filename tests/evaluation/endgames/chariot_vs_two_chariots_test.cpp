/*
 * Checks the verdicts on red's lone chariot and its defenders holding out against two black
 * chariots. A table of hand-placed boards states the verdict expected of each, as no verdict, half
 * material or a draw for red. A second test compares the red evaluator with its black twin on
 * drawn positions, so the black one is held to the same rules. Both tests hand the evaluators to
 * shared helpers, which do the placing and comparing.
 */
#include "tests/evaluation/endgames/chariot_endgame_cases.h"

namespace cc::test::chariot {
namespace {

// Red piece indexes; a black piece has the index of its red counterpart plus 16, so RR = 8 gives
// BR1 = 24.
constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RE1 = 4, RE2 = 5, RH = 6, RR = 8, RC = 10, RP = 12;
constexpr PieceIndex BK = 17, BA1 = 18, BE1 = 20, BR1 = 24, BR2 = 25;

using TwoChariots = ChariotEndgame;

TEST_F(TwoChariots, Verdicts) {
  // Many neighbouring cases differ in one feature, which isolates the rule. With the red chariot
  // on d1 and a black one on c5, the elephant on c0 is attacked and the verdict is half(0). Moving
  // the attacker to b5 gives drawRed(), and so does keeping it on c5 and adding a horse on b2,
  // from where it reaches c0. Change such cases together, or the contrast is lost.
  const std::vector<Case> cases = {
      {"king off e0: nothing, whatever the defence",
       {{RK, "e1"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "e2"}, {RR, "a1"}, {BK, "e9"}, {BR1, "h7"}, {BR2, "i6"}},
       Red, none()},
      {"chariot reaches the c0 elephant's eye first",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "e2"}, {RR, "a1"}, {BK, "e9"}, {BR1, "c5"}, {BR2, "i6"}},
       Black, drawRed()},
      {"c0 attacked and undefended, eye blocked: half material",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "e2"}, {RR, "d1"}, {BK, "e9"}, {BR1, "c5"}, {BR2, "h7"}},
       Red, half(0)},
      {"elephant squares unattacked hold",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "e2"}, {RR, "d1"}, {BK, "e9"}, {BR1, "b5"}, {BR2, "h7"}},
       Red, drawRed()},
      {"the same with one advisor: the elephants alone hold nothing",
       {{RK, "e0"}, {RA1, "e1"}, {RE1, "c0"}, {RE2, "e2"}, {RR, "d1"}, {BK, "e9"}, {BR1, "b5"}, {BR2, "h7"}},
       Red, none()},
      {"c0 attacked but a horse covers it",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "e2"}, {RR, "d1"}, {RH, "b2"}, {BK, "e9"}, {BR1, "c5"}, {BR2, "h7"}},
       Red, drawRed()},
      {"e2 attacked with nothing behind it",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "g0"}, {RE2, "e2"}, {RR, "f1"}, {BK, "d9"}, {BR1, "e6"}, {BR2, "a7"}},
       Black, half(0)},
      {"a pawn one rank behind covers e2",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "g0"}, {RE2, "e2"}, {RR, "f1"}, {RP, "e1"}, {BK, "d9"}, {BR1, "e6"}, {BR2, "a7"}},
       Black, drawRed()},
      {"elephant on g4 with its eye reachable",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "g4"}, {RE2, "e2"}, {RR, "a3"}, {BK, "d9"}, {BR1, "f6"}, {BR2, "g7"}},
       Red, drawRed()},
      {"second elephant on a2 is not looked at",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "a2"}, {RE2, "e2"}, {RR, "a3"}, {BK, "d9"}, {BR1, "f6"}, {BR2, "g7"}},
       Red, half(0)},
      {"one advisor, cannon on d0 beside the king",
       {{RK, "e0"}, {RA1, "e1"}, {RE1, "a2"}, {RE2, "e2"}, {RR, "a3"}, {RC, "d0"}, {BK, "d9"}, {BR1, "f6"}, {BR2, "g7"}},
       Black, drawRed()},
      {"cannon on c0 with d1 open",
       {{RK, "e0"}, {RA1, "f0"}, {RE1, "i2"}, {RE2, "e2"}, {RR, "a3"}, {RC, "c0"}, {BK, "d9"}, {BR1, "f6"}, {BR2, "g7"}},
       Red, drawRed()},
      {"a lone d0 advisor with a cannon on f0",
       {{RK, "e0"}, {RA1, "d0"}, {RE1, "a2"}, {RE2, "e2"}, {RR, "a3"}, {RC, "f0"}, {BK, "d9"}, {BR1, "f6"}, {BR2, "g7"}},
       Red, drawRed()},
      {"a lone d0 advisor with a cannon on g0, f1 empty",
       {{RK, "e0"}, {RA1, "d0"}, {RE1, "a2"}, {RE2, "e2"}, {RR, "a3"}, {RC, "g0"}, {BK, "d9"}, {BR1, "f6"}, {BR2, "g7"}},
       Red, drawRed()},
      {"cannon on g0 with f1 taken",
       {{RK, "e0"}, {RA1, "d0"}, {RE1, "a2"}, {RE2, "e2"}, {RR, "f1"}, {RC, "g0"}, {BK, "d9"}, {BR1, "f6"}, {BR2, "g7"}},
       Red, none()},
      {"cannon and advisor on the same side do not count",
       {{RK, "e0"}, {RA1, "f0"}, {RE1, "a2"}, {RE2, "e2"}, {RR, "a3"}, {RC, "f1"}, {BK, "d9"}, {BR1, "f6"}, {BR2, "g7"}},
       Red, none()},
      {"no elephants: advisors e1 and f0 with a cannon on d0",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "f0"}, {RR, "a3"}, {RC, "d0"}, {BK, "d9"}, {BR1, "f6"}, {BR2, "g7"}},
       Black, drawRed()},
      {"no elephants: advisors e1 and d0 with a cannon on f0",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "d0"}, {RR, "a3"}, {RC, "f0"}, {BK, "d9"}, {BR1, "f6"}, {BR2, "g7"}},
       Red, drawRed()},
      {"no elephants and the cannon without its advisor pair",
       {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RR, "a3"}, {RC, "d1"}, {BK, "d9"}, {BR1, "f6"}, {BR2, "g7"}},
       Red, none()},
  };
  // The squares in the table are written for red as the defender; the black evaluator goes along
  // as the twin.
  checkCases(evalRedChariotVsTwoChariots, cases, evalBlackChariotVsTwoChariots);
}

TEST_F(TwoChariots, BlackTwinMirrorsRed) {
  EndgameDraw draw(225);
  // The first list holds the two kings and the three chariots that make up this ending. The second
  // holds the pieces that may stand beside them, including a red cannon, horse and pawn, because
  // the rules look at these as cover.
  const int verdicts = checkMirror(evalRedChariotVsTwoChariots, evalBlackChariotVsTwoChariots, draw, 600,
                                   {RK, RR, BK, BR1, BR2}, {RA1, RA2, RE1, RE2, RC, RH, RP, BA1, BE1});
  // Twins that never reach a verdict would agree trivially, so the comparison counts only if
  // enough positions produced one.
  EXPECT_GT(verdicts, 30);
}

}  // namespace
}  // namespace cc::test::chariot
