/*
 * Pins the verdicts for a chariot with a cannon or a horse against a chariot, for the red
 * evaluators and their black twins. Each of the first three tests fills a table of placements,
 * movers and verdicts and hands it over with both evaluators. The last test compares the twins on
 * drawn positions, steered towards squares that the tables use. Where the defender may have
 * guards, that comparison skips positions on which the two fortress tests disagree, since a
 * difference there says nothing about the evaluators themselves.
 */
#include "cc_engine/evaluation/fortress_tests.h"
#include "tests/evaluation/endgames/chariot_endgame_cases.h"

namespace cc::test::chariot {
namespace {

// Slots in the piece list, with each black piece 16 above its red counterpart: RR1 is 8 and BR1 is
// 24. The numbers matter, because some rows depend on which of two like pieces has the higher
// slot.
constexpr PieceIndex RK = 1, RA1 = 2, RE1 = 4, RH = 6, RR1 = 8, RR2 = 9, RC1 = 10, RC2 = 11, RP1 = 12;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BR1 = 24, BR2 = 25, BP1 = 28;

using ChariotAndMoreVsChariot = ChariotEndgame;

// Several wins are written as a step times 500, so neighbouring rules lie 500 apart. A cannon in
// slot RC2 on f9 gives (398 - 2) * 500 = 198000. With RC1 on f9 and RC2 on h5 the result is (395 -
// 2) * 500 = 196500, because the higher slot decides and the better square of the other cannon is
// ignored.
TEST_F(ChariotAndMoreVsChariot, ChariotAndCannonAgainstBareChariot) {
  // The early rows vary one winning setup, king e1 with the chariot behind it on e0: a black
  // advisor, a pawn on d2 instead of a3, Black to move, or the black chariot on a8 each removes
  // the verdict. Rows with the king on d8 reflect those on f8, so b9 there scores like h9 here.
  const std::vector<Case> cases = {
      {"a black advisor: nothing", {{RK, "e1"}, {RR2, "e0"}, {RC1, "b2"}, {BK, "d9"}, {BA1, "e8"}, {BR1, "a7"}}, Red,
       none()},
      {"a dangerous black pawn: nothing", {{RK, "e1"}, {RR2, "e0"}, {RC1, "b2"}, {BK, "d9"}, {BR1, "a7"}, {BP1, "d2"}},
       Red, none()},
      {"chariot behind its king on the file, black king on d9",
       {{RK, "e1"}, {RR2, "e0"}, {RC1, "b2"}, {BK, "d9"}, {BR1, "a7"}, {BP1, "a3"}}, Red, winRed(199500)},
      {"the same with black to move", {{RK, "e1"}, {RR2, "e0"}, {RC1, "b2"}, {BK, "d9"}, {BR1, "a7"}}, Black, none()},
      {"the higher-numbered chariot leads", {{RK, "e1"}, {RR1, "e0"}, {RR2, "a0"}, {RC1, "b2"}, {BK, "d9"}, {BR1, "a7"}},
       Red, none()},
      {"black chariot just below its king", {{RK, "e1"}, {RR2, "e0"}, {RC1, "b2"}, {BK, "d9"}, {BR1, "a8"}}, Red, none()},
      {"advisor e1 and elephant e2, king e9", {{RK, "e0"}, {RA1, "e1"}, {RE1, "e2"}, {RR1, "e5"}, {RC1, "b2"}, {BK, "e9"}, {BR1, "a7"}},
       Red, winRed(385 * 500)},
      {"king f9, cannon on f9's rank out on h9", {{RK, "e0"}, {RR1, "e9"}, {RC1, "h9"}, {BK, "f8"}, {BR1, "a7"}}, Black,
       winRed((397 - 2) * 500)},
      {"a cannon on f9 is worth more", {{RK, "e0"}, {RR1, "e5"}, {RC2, "f9"}, {BK, "f8"}, {BR1, "a7"}}, Red,
       winRed((398 - 2) * 500)},
      {"the higher cannon counts", {{RK, "e0"}, {RR1, "e5"}, {RC1, "f9"}, {RC2, "h5"}, {BK, "f8"}, {BR1, "a7"}}, Red,
       winRed((395 - 2) * 500)},
      {"cannon on the king's file", {{RK, "e0"}, {RR1, "e5"}, {RC1, "f4"}, {BK, "f8"}, {BR1, "a7"}}, Red,
       winRed((389 - 2) * 500)},
      {"cannon across, free to swing to h", {{RK, "e0"}, {RR1, "e5"}, {RC1, "b3"}, {BK, "f8"}, {BR1, "a7"}}, Red,
       winRed((391 - 2) * 500)},
      {"cannon across, black to move, chariot covering it",
       {{RK, "e0"}, {RR1, "e5"}, {RC1, "b5"}, {BK, "f8"}, {BR1, "a7"}}, Black, winRed((390 - 2) * 500)},
      {"cannon across, nothing else", {{RK, "e0"}, {RR1, "e5"}, {RC1, "b3"}, {BK, "f8"}, {BR1, "a7"}}, Black,
       winRed((389 - 2) * 500)},
      {"king d8, cannon on b9", {{RK, "e0"}, {RR1, "e5"}, {RC1, "b9"}, {BK, "d8"}, {BR1, "a7"}}, Red,
       winRed((397 - 2) * 500)},
      {"king d8, cannon across on h3 free to swing to b", {{RK, "e0"}, {RR1, "e5"}, {RC1, "h3"}, {BK, "d8"}, {BR1, "a7"}},
       Red, winRed((391 - 2) * 500)},
      {"black chariot on its king's file", {{RK, "e0"}, {RR1, "e2"}, {RC1, "b3"}, {BK, "e9"}, {BR2, "e5"}}, Red,
       drawBlack()},
      {"black chariot screened, facing the lower cannon",
       {{RK, "e0"}, {RR1, "a2"}, {RC1, "e3"}, {RC2, "e7"}, {BK, "e9"}, {BR1, "e5"}}, Red, drawBlack()},
      {"only the higher cannon on the file", {{RK, "d0"}, {RR1, "a2"}, {RC1, "b3"}, {RC2, "e3"}, {BK, "e9"}, {BR1, "e5"}, {BP1, "e8"}},
       Red, none()},
  };
  // The table goes between the two evaluators, red first and black last.
  checkCases(evalRedChariotCannonVsBareChariot, cases, evalBlackChariotCannonVsBareChariot);
}

// The first two rows differ by the pawn on e4, which comes between the black chariot on e3 and the
// cannon on e5 and ends the draw. The fortress row needs both advisors and both elephants; without
// the one on e7 no verdict is left.
TEST_F(ChariotAndMoreVsChariot, ChariotAndCannonAgainstChariot) {
  const std::vector<Case> cases = {
      {"chariot, cannon and black chariot stacked on the central file",
       {{RK, "d0"}, {RE1, "c0"}, {RR1, "e7"}, {RC1, "e5"}, {BK, "d8"}, {BE1, "c9"}, {BR1, "e3"}}, Red, drawBlack()},
      {"a screen between the black chariot and the cannon",
       {{RK, "d0"}, {RE1, "c0"}, {RR1, "e7"}, {RC1, "e5"}, {RP1, "e4"}, {BK, "d8"}, {BE1, "c9"}, {BR1, "e3"}}, Red,
       none()},
      {"black fortress intact", {{RK, "d0"}, {RR1, "a5"}, {RC1, "b2"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BE1, "c9"},
                                 {BE2, "e7"}, {BR1, "h7"}},
       Black, drawish(2)},
      {"three black guards", {{RK, "d0"}, {RR1, "a5"}, {RC1, "b2"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BE1, "c9"},
                              {BR1, "h7"}},
       Red, none()},
  };
  checkCases(evalRedChariotCannonVsChariot, cases, evalBlackChariotCannonVsChariot);
}

// In the screened horse row the second rank holds the black chariot on a2, the horse on b2 and the
// red chariot on d2. The chariot could step to e2, but the advisor on e8 shuts the file to the
// king on e9. Moving that advisor to f9 opens the check, and the draw is gone.
TEST_F(ChariotAndMoreVsChariot, ChariotAndHorseAgainstChariot) {
  const std::vector<Case> cases = {
      {"chariot e8 and horse e7 against the chariot on the central file",
       {{RK, "d0"}, {RR1, "e8"}, {RH, "e7"}, {BK, "d9"}, {BR1, "e5"}}, Red, drawBlack()},
      {"black chariot too far up", {{RK, "d0"}, {RR1, "e8"}, {RH, "e7"}, {BK, "d9"}, {BR1, "a7"}}, Red, none()},
      {"black fortress intact", {{RK, "d0"}, {RR1, "a5"}, {RH, "b2"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BE1, "c9"},
                                 {BE2, "e7"}, {BR1, "h7"}},
       Red, drawish(2)},
      {"horse screened by the red chariot's rank, no check in sight",
       {{RK, "f0"}, {RR1, "d2"}, {RH, "b2"}, {BK, "e9"}, {BA1, "d7"}, {BA2, "e8"}, {BR1, "a2"}}, Black, drawBlack()},
      {"the same with a file check open", {{RK, "f0"}, {RR1, "d2"}, {RH, "b2"}, {BK, "e9"}, {BA1, "d7"}, {BA2, "f9"},
                                            {BR1, "a2"}},
       Black, none()},
      // The a7 elephant shuts the a-file; the one on c5 stands clear of every
      // line the rule looks at, and only its count matters.
      {"the horse pinned on the chariots' rank, two elephants",
       {{RK, "f0"}, {RR1, "a2"}, {RH, "b2"}, {BK, "d9"}, {BR1, "c2"}, {BE1, "a7"}, {BE2, "c5"}}, Red, drawBlack()},
      {"the same with one elephant: a single guard holds nothing",
       {{RK, "f0"}, {RR1, "a2"}, {RH, "b2"}, {BK, "d9"}, {BR1, "c2"}, {BE1, "a7"}}, Red, none()},
  };
  checkCases(evalRedChariotKnightVsChariot, cases, evalBlackChariotKnightVsChariot);
}

// Red's fortress test has a step of its own (a mating line against a black
// king at home) that black's lacks; positions where the two answers part are
// left out of the fortress-reading properties.
bool fortressesPart(const Placement& red, const Placement& mirrored) {
  // The fortress tests take no arguments and read the loaded position, so the first answer has to
  // be stored before the mirrored position replaces it. Red is to move in both loads, and the
  // mirrored position is still loaded on return.
  setPositionKeepingTables(red, Red);
  const int a = isBlackFortressIntact();
  setPositionKeepingTables(mirrored, Red);
  return a != isRedFortressIntact();
}

TEST_F(ChariotAndMoreVsChariot, BlackTwinsMirrorRed) {
  // The rules depend on exact squares that an even spread would seldom hit together. The
  // preferences can build whole table rows, such as the fortress from d9, f9, c9 and e7.
  EndgameDraw draw(223);
  draw.prefer(RK, {"e0", "e1", "d0"});
  draw.prefer(RR1, {"e5", "e7", "e9", "e0", "d2"});
  draw.prefer(RR2, {"e0", "e8"});
  draw.prefer(RC1, {"b3", "h3", "e5", "f4", "e3"});
  draw.prefer(RC2, {"f9", "h9", "e7"});
  draw.prefer(RH, {"e7", "b2"});
  draw.prefer(BK, {"d9", "f9", "e9", "d8", "f8"});
  draw.prefer(BR1, {"a7", "e5", "e3", "a2", "h7"});
  draw.prefer(BA1, {"d9", "e8", "d7"});
  draw.prefer(BA2, {"f9", "e8"});
  draw.prefer(BE1, {"c9", "e7"});
  draw.prefer(BE2, {"e7", "g9"});
  // No fortress filter is needed here, as neither list contains a black advisor or elephant.
  EXPECT_GT(checkMirror(evalRedChariotCannonVsBareChariot, evalBlackChariotCannonVsBareChariot, draw, 500,
                        {RK, RR1, RC1, BK, BR1}, {RR2, RC2, RA1, RE1, RP1, BP1}),
            60);
  // All four guards are listed because the fortress verdict in the tables needs every one of them.
  const std::vector<PieceIndex> blackGuards = {BA1, BA2, BE1, BE2};
  EXPECT_GT(checkMirror(evalRedChariotCannonVsChariot, evalBlackChariotCannonVsChariot, draw, 500,
                        {RK, RR1, RC1, BK, BR1}, blackGuards, fortressesPart),
            10);
  // True from the filter means the position is left out, the reverse of a condition that positions
  // must meet. The floor of 10 keeps the test from passing on too few useful positions.
  EXPECT_GT(checkMirror(evalRedChariotKnightVsChariot, evalBlackChariotKnightVsChariot, draw, 500,
                        {RK, RR1, RH, BK, BR1}, blackGuards, fortressesPart),
            10);
}

}  // namespace
}  // namespace cc::test::chariot
