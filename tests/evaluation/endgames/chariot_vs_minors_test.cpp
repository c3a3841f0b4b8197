/*
 * Pins the verdicts for a chariot against a cannon or a horse with various guards, and for two
 * cannons holding a draw against a chariot. The evaluators come in pairs: each table runs the
 * red-named one on the position as written and the black-named one on its colour twin, expecting
 * the same kind and score. The last test compares the pairs again on random boards, with squares
 * preferred so that the narrow patterns turn up often enough. The runs there share generators, so
 * their order decides which positions are drawn.
 */
#include "tests/evaluation/endgames/chariot_endgame_cases.h"

namespace cc::test::chariot {
namespace {

// Black's indexes are red's plus 16, so BC = 26 answers to RC1 = 10. The bare 31 in the first
// table is the fourth black pawn, following BP3 = 30.
constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RE1 = 4, RE2 = 5, RR = 8, RC1 = 10, RC2 = 11, RP1 = 12;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BH = 22, BR = 24, BC = 26, BP1 = 28,
                     BP2 = 29, BP3 = 30;

using ChariotVsMinors = ChariotEndgame;

TEST_F(ChariotVsMinors, ChariotAgainstCannon) {
  // The rows with three pawns use exact() because no other form combines a share of the material
  // score with a pawn bonus: red to move expects -3 + 10 - 200 = -193, black to move -3 - 10 + 200
  // = 187. The advisor patterns use drawBlackPlus, which leaves the material score out: with one
  // black pawn and red to move the score is -3 - 100 = -103, with none it is -3. A half verdict
  // expects score 0 whichever side is to move.
  const std::vector<Case> cases = {
      {"bare cannon", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BC, "b7"}}, Red, winRed(199000)},
      {"bare cannon, black to move", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BC, "b7"}}, Black, winRed(199000)},
      {"one guard", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BA1, "e8"}, {BC, "b7"}}, Red, winRed(198500)},
      {"one guard and a pawn: no quick win",
       {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BA1, "e8"}, {BC, "b7"}, {BP1, "a6"}}, Red, none()},
      {"elephant fortress, cannon above the chariot on the king's file",
       {{RK, "d0"}, {RR, "e3"}, {BK, "e9"}, {BE1, "c9"}, {BE2, "e7"}, {BC, "e5"}}, Black, drawBlack()},
      {"the same with three pawns: 200 more for black",
       {{RK, "d0"}, {RR, "e3"}, {BK, "e9"}, {BE1, "c9"}, {BE2, "e7"}, {BC, "e5"}, {BP1, "a6"}, {BP2, "c6"}, {BP3, "i6"}},
       Red, exact(kContemptBlack + 10 - 200, EG_FINAL_OTHER)},
      {"three pawns with black to move add 200",
       {{RK, "d0"}, {RR, "e3"}, {BK, "e9"}, {BE1, "c9"}, {BE2, "e7"}, {BC, "e5"}, {BP1, "a6"}, {BP2, "c6"}, {BP3, "i6"}},
       Black, exact(kContemptBlack - 10 + 200, EG_FINAL)},
      {"cannon outside its zone",
       {{RK, "d0"}, {RR, "a8"}, {BK, "e9"}, {BE1, "g9"}, {BE2, "i7"}, {BC, "b5"}}, Red, drawBlack()},
      {"cannon in its zone, cut off from its king",
       {{RK, "d0"}, {RR, "a8"}, {BK, "e9"}, {BE1, "g9"}, {BE2, "i7"}, {BC, "d5"}}, Red, drawBlack()},
      {"cannon in its zone with an open file to its king",
       {{RK, "d0"}, {RR, "a8"}, {BK, "e9"}, {BE1, "g9"}, {BE2, "i7"}, {BC, "e5"}}, Red, none()},
      {"cannon beside the king on e9, elephants e7 and g9",
       {{RK, "d0"}, {RR, "a8"}, {BK, "e9"}, {BE1, "g9"}, {BE2, "e7"}, {BC, "c9"}}, Red, drawBlack()},
      {"cannon on e9, king on f8, black to move",
       {{RK, "d0"}, {RR, "a8"}, {BK, "f8"}, {BE1, "g9"}, {BE2, "e7"}, {BC, "e9"}}, Black, drawBlack()},
      {"cannon on e9, king on f8, red to move",
       {{RK, "d0"}, {RR, "a8"}, {BK, "f8"}, {BE1, "g9"}, {BE2, "e7"}, {BC, "e9"}}, Red, none()},
      {"unlinked elephants leave it to the advisors",
       {{RK, "d0"}, {RR, "a3"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BE1, "c9"}, {BE2, "g9"}, {BC, "b7"}, {BP1, "a6"}},
       Red, drawBlackPlus(100)},
      {"advisors d9 and f9 with the cannon on the central file",
       {{RK, "d0"}, {RR, "a3"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BC, "e6"}}, Red, half(0)},
      {"advisors e8 and d9, cannon on f7",
       {{RK, "d0"}, {RR, "a3"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BC, "f7"}}, Red, drawBlackPlus(0)},
      {"advisors e8 and d9, black cannon free to come back to f7",
       {{RK, "d0"}, {RR, "a3"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BC, "f3"}}, Black, drawBlackPlus(0)},
      {"the same with red to move",
       {{RK, "d0"}, {RR, "a3"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BC, "f3"}}, Red, half(0)},
      {"advisors e8 and d9, chariot on the central file and cannon on rank 5",
       {{RK, "d0"}, {RR, "e3"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BC, "b5"}}, Red, drawBlackPlus(0)},
      {"... but not on the chariot's rank",
       {{RK, "d0"}, {RR, "e5"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BC, "b5"}}, Red, half(0)},
      {"advisors e8 and f9 with the king on d8",
       {{RK, "d0"}, {RR, "a3"}, {BK, "d8"}, {BA1, "e8"}, {BA2, "f9"}, {BC, "b5"}}, Red, drawBlackPlus(0)},
      {"advisors e8 and d7, red king on file d open to the cannon",
       {{RK, "d0"}, {RR, "a8"}, {BK, "e7"}, {BA1, "e8"}, {BA2, "d7"}, {BC, "b3"}}, Red, drawBlackPlus(0)},
      {"advisors e8 and d7, red king off file d and black king off d8",
       {{RK, "e0"}, {RR, "a8"}, {BK, "e7"}, {BA1, "e8"}, {BA2, "d7"}, {BC, "b3"}}, Red, half(0)},
      {"advisors e8 and f7, cannon on f4 with the king on f8",
       {{RK, "d0"}, {RR, "a8"}, {BK, "f8"}, {BA1, "e8"}, {BA2, "f7"}, {BC, "f4"}}, Red, drawBlackPlus(0)},
      {"a red pawn spoils the fortress",
       {{RK, "d0"}, {RR, "a3"}, {RP1, "a6"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BC, "f7"}}, Red, none()},
      {"four black pawns are too many for the advisor patterns",
       {{RK, "d0"}, {RR, "a3"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BC, "f7"}, {BP1, "a6"}, {BP2, "c6"},
        {BP3, "g6"}, {31, "i6"}},
       Red, none()},
  };
  // The exact scores hold for the twins too: with contempts exchanged and the material score at
  // -83, the first three-pawn row becomes -3 - (-10) - 200 = -193 with black to move.
  checkCases(evalRedChariotVsCannon, cases, evalBlackChariotVsCannon);
}

TEST_F(ChariotVsMinors, ChariotAgainstCannonAndElephantsAlone) {
  // The first three rows each break a condition that the last one meets: the elephants on c9 and
  // a7 protect each other, the king is not up on rank 7, and the cannon is not above its king.
  // Only then is the draw given, worth -3 + 10 = 7 with red to move.
  const std::vector<Case> cases = {
      {"unlinked elephants", {{RK, "d0"}, {RR, "e3"}, {BK, "e9"}, {BE1, "c9"}, {BE2, "g9"}, {BC, "e5"}}, Red, none()},
      {"king up on rank 7", {{RK, "d0"}, {RR, "e3"}, {BK, "e7"}, {BE1, "c9"}, {BE2, "a7"}, {BC, "b5"}}, Red, none()},
      {"cannon above its king is left to the patterns",
       {{RK, "d0"}, {RR, "e3"}, {BK, "d8"}, {BE1, "c9"}, {BE2, "a7"}, {BC, "b9"}}, Red, none()},
      {"linked elephants and a cannon on the river", {{RK, "d0"}, {RR, "e3"}, {BK, "d9"}, {BE1, "c9"}, {BE2, "a7"}, {BC, "a5"}},
       Red, drawBlack()},
  };
  checkCases(evalRedChariotVsCannonElephants, cases, evalBlackChariotVsCannonElephants);
}

TEST_F(ChariotVsMinors, ChariotAgainstHorse) {
  // Guards lower the win by fixed steps from the bare horse's 197500: an elephant takes 500 and
  // leaves 197000, an advisor takes 1500 and leaves 196000, and one of each leaves 195500. In the
  // f7 rows the e8 advisor guards the horse against the chariot on f5. With red's king on e0 it
  // may not leave the file, because the two kings would face each other, so the draw is lost; with
  // the king on d0 the advisor is free and the draw stands.
  const std::vector<Case> cases = {
      {"a black pawn: nothing", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BH, "c7"}, {BP1, "a6"}}, Red, none()},
      {"bare horse", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BH, "c7"}}, Red, winRed(197500)},
      {"horse and one elephant", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BE1, "c9"}, {BH, "c7"}}, Black, winRed(197000)},
      {"horse and one advisor", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BA1, "d9"}, {BH, "c7"}}, Red, winRed(196000)},
      {"one advisor and one elephant, whatever the squares",
       {{RK, "d1"}, {RR, "e5"}, {BK, "f8"}, {BA1, "f9"}, {BE1, "e7"}, {BH, "b2"}}, Black, winRed(195500)},
      {"two elephants", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BE1, "c9"}, {BE2, "g9"}, {BH, "c7"}}, Red, none()},
      {"two advisors, no pattern", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BH, "e6"}}, Red, none()},
      {"advisors d9 and f9, horse on the wing", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BH, "c6"}},
       Red, drawBlack()},
      {"advisors e8 and d9, horse f7, chariot unable to reach it",
       {{RK, "d0"}, {RR, "a5"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BE1, "c9"}, {BH, "f7"}}, Red, drawBlack()},
      {"horse f7 attacked and the advisor pinned by the facing king",
       {{RK, "e0"}, {RR, "f5"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BE1, "c9"}, {BH, "f7"}}, Red, none()},
      {"horse f7 attacked but the advisor free",
       {{RK, "d0"}, {RR, "f5"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BE1, "c9"}, {BH, "f7"}}, Red, drawBlack()},
      {"horse f7 with the king on f8 and an elephant on g9",
       {{RK, "e0"}, {RR, "f5"}, {BK, "f8"}, {BA1, "e8"}, {BA2, "d9"}, {BE1, "g9"}, {BH, "f7"}}, Black, drawBlack()},
      {"horse on f9 with the c9 elephant out of reach",
       {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BE1, "c9"}, {BH, "f9"}}, Red, drawBlack()},
      {"horse on f9 with the c9 elephant under attack",
       {{RK, "e0"}, {RR, "c5"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "d9"}, {BE1, "c9"}, {BH, "f9"}}, Red, none()},
      {"reflected: advisor f9, horse d7, king d8, elephant c9",
       {{RK, "e0"}, {RR, "d5"}, {BK, "d8"}, {BA1, "e8"}, {BA2, "f9"}, {BE1, "c9"}, {BH, "d7"}}, Red, drawBlack()},
      {"reflected: horse d9 with the king on e9 and an elephant on e7",
       {{RK, "e0"}, {RR, "d5"}, {BK, "e9"}, {BA1, "e8"}, {BA2, "f9"}, {BE1, "e7"}, {BH, "d9"}}, Red, drawBlack()},
      {"no advisor on e8: king e9, elephant e7, horse f9, advisors out of reach",
       {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f7"}, {BE1, "e7"}, {BH, "f9"}}, Red, drawBlack()},
      {"... but with the chariot on an advisor's file",
       {{RK, "e0"}, {RR, "d5"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f7"}, {BE1, "e7"}, {BH, "f9"}}, Red, none()},
  };
  // checkCases exchanges colours but not wings, so the patterns on the other wing need the rows
  // marked as reflected.
  checkCases(evalRedChariotVsKnight, cases, evalBlackChariotVsKnight);
}

TEST_F(ChariotVsMinors, ChariotAgainstHorseAndGuards) {
  // The horse's square decides which elephant is needed beside the one on e7: on d7 the g9
  // elephant gives the draw, on f7 the same elephant does not. The horse on c5 holds only while
  // red's king is off file d, and the horse on the edge only with its own pawn directly in front
  // of it, as on i4 and i5.
  const std::vector<Case> cases = {
      {"no elephant on e7", {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BA1, "e8"}, {BE1, "g9"}, {BE2, "c9"}, {BH, "d7"}}, Red,
       none()},
      {"horse d7 behind the g9 elephant",
       {{RK, "e0"}, {RR, "a5"}, {BK, "e9"}, {BA1, "e8"}, {BE1, "g9"}, {BE2, "e7"}, {BH, "d7"}}, Red, drawBlack()},
      {"horse f7 needs the c9 elephant",
       {{RK, "e0"}, {RR, "a5"}, {BK, "f9"}, {BA1, "e8"}, {BE1, "g9"}, {BE2, "e7"}, {BH, "f7"}}, Red, none()},
      {"horse out on c5, red king off file d",
       {{RK, "e0"}, {RR, "a5"}, {BK, "f9"}, {BA1, "d9"}, {BE1, "g9"}, {BE2, "e7"}, {BH, "c5"}}, Black, drawBlack()},
      {"horse out on c5, red king on file d",
       {{RK, "d0"}, {RR, "a5"}, {BK, "f9"}, {BA1, "d9"}, {BE1, "g9"}, {BE2, "e7"}, {BH, "c5"}}, Red, none()},
      {"horse on a4 needs its pawn on a5",
       {{RK, "e0"}, {RR, "b6"}, {BK, "e9"}, {BA1, "d9"}, {BE1, "g9"}, {BE2, "e7"}, {BH, "a4"}}, Red, none()},
      {"horse on i4 with its pawn on i5, the reflected pattern",
       {{RK, "e1"}, {RR, "b6"}, {BK, "d9"}, {BA1, "f9"}, {BE1, "c9"}, {BE2, "e7"}, {BH, "i4"}, {BP1, "i5"}}, Red,
       drawBlack()},
  };
  checkCases(evalRedChariotVsKnightGuards, cases, evalBlackChariotVsKnightGuards);
}

TEST_F(ChariotVsMinors, TwoCannonsAgainstChariot) {
  // A cannon captures over exactly one piece. With the king on e2 as that piece, the cannons on e0
  // and e5 protect each other; a pawn on e4 puts a second piece between them and the draw is gone.
  // The verdict is red's draw, so red to move expects 7 + 10 = 17 and black to move 7 - 10 = -3.
  const std::vector<Case> cases = {
      {"king on e1 with e2 open", {{RK, "e1"}, {RC1, "b2"}, {RC2, "h2"}, {BK, "e9"}, {BR, "a8"}}, Red, drawRed()},
      {"king on e1 with e2 closed", {{RK, "e1"}, {RE1, "e2"}, {RC1, "b2"}, {RC2, "h2"}, {BK, "e9"}, {BR, "a8"}}, Red,
       none()},
      {"king on e2 with the battery e0 and e5", {{RK, "e2"}, {RC1, "e5"}, {RC2, "e0"}, {BK, "f9"}, {BR, "a8"}}, Black,
       drawRed()},
      {"a second screen breaks the battery",
       {{RK, "e2"}, {RC1, "e5"}, {RC2, "e0"}, {RP1, "e4"}, {BK, "f9"}, {BR, "a8"}}, Red, none()},
      {"the other cannon off the file", {{RK, "e2"}, {RC1, "d5"}, {RC2, "e0"}, {BK, "f9"}, {BR, "a8"}}, Red, none()},
      {"no cannon on e0", {{RK, "e2"}, {RC1, "e5"}, {RC2, "e3"}, {BK, "f9"}, {BR, "a8"}}, Red, none()},
  };
  // Here the colour in the evaluator's name is the side with the cannons; the chariot belongs to
  // the opponent.
  checkCases(evalRedTwoCannonsVsChariot, cases, evalBlackTwoCannonsVsChariot);
}

TEST_F(ChariotVsMinors, BlackTwinsMirrorRed) {
  // Feeds four of the five runs below, and each continues where the previous one left the
  // generator. Adding a run or changing a position count therefore changes the boards of the later
  // ones. Preferences for pieces that a run does not place have no effect on it.
  EndgameDraw draw(222);
  draw.prefer(BK, {"e9", "d9", "f9", "d8", "f8"});
  draw.prefer(BA1, {"e8", "d9"});
  draw.prefer(BA2, {"f9", "d7", "f7"});
  draw.prefer(BE1, {"e7", "c9"});
  draw.prefer(BE2, {"g9", "a7", "i7"});
  // The squares come in pairs reflected about the central file, such as d7 with f7 and c5 with g5,
  // so the patterns of both wings are drawn.
  draw.prefer(BH, {"c9", "d7", "g9", "f7", "c5", "g5", "a4", "i4", "f9", "d9"});
  draw.prefer(BC, {"e9", "c9", "g9", "f7", "d7", "e5", "d4", "f3"});
  draw.prefer(RK, {"e0", "e1", "e2", "d0"});
  // The battery behind the king needs a cannon on e0, so this one gets no other preferred square;
  // the other cannon is drawn towards the same file in front of the king.
  draw.prefer(RC2, {"e0"});
  draw.prefer(RC1, {"e5", "e3", "e7"});
  const std::vector<PieceIndex> guards = {RA1, RA2, RE1, RE2, BA1, BA2, BE1, BE2};
  std::vector<PieceIndex> maybe = guards;
  maybe.insert(maybe.end(), {RP1, BP1, BP2});
  EXPECT_GT(checkMirror(evalRedChariotVsCannon, evalBlackChariotVsCannon, draw, 400, {RK, RR, BK, BC}, maybe), 40);
  // Both elephants are always placed, as in each row of this evaluator's table; only the advisors
  // and a black pawn are left to chance.
  EXPECT_GT(checkMirror(evalRedChariotVsCannonElephants, evalBlackChariotVsCannonElephants, draw, 300,
                        {RK, RR, BK, BC, BE1, BE2}, {BA1, BA2, BP1}),
            20);
  // Starting again from the guards removes the black pawns added for the cannon run. The horse
  // evaluator gives no verdict once black has a pawn, so keeping them would lower the count
  // checked below.
  maybe = guards;
  maybe.push_back(RP1);
  EXPECT_GT(checkMirror(evalRedChariotVsKnight, evalBlackChariotVsKnight, draw, 400, {RK, RR, BK, BH}, maybe), 100);
  // The patterns with three guards need several pieces on matching squares at once, so this run
  // has its own, tighter preferences. BE1 gets e7 alone because without an elephant there the
  // table expects no verdict. The separate generator also leaves the sequence of the first one
  // untouched for the cannon run at the end.
  EndgameDraw guarded(229);
  guarded.prefer(BE1, {"e7"});
  guarded.prefer(BE2, {"g9", "c9"});
  guarded.prefer(BA1, {"e8", "d9", "f9"});
  guarded.prefer(BK, {"d9", "e9", "f9"});
  guarded.prefer(BH, {"c9", "d7", "g9", "f7", "c5", "g5", "a4", "i4"});
  // The horse on a4 or i4 counts only with its pawn one square ahead, on a5 or i5.
  guarded.prefer(BP1, {"a5", "i5"});
  // Even with these preferences a full pattern stays rare, hence 600 positions and a threshold of
  // only 10.
  EXPECT_GT(checkMirror(evalRedChariotVsKnightGuards, evalBlackChariotVsKnightGuards, guarded, 600,
                        {RK, RR, BK, BH, BE1, BE2, BA1}, {BP1}),
            10);
  // Goes back to the first generator, whose preferences for red's king and cannons serve this run.
  // No pawns are drawn, so a second screen between the cannons can only come from the other
  // pieces.
  EXPECT_GT(checkMirror(evalRedTwoCannonsVsChariot, evalBlackTwoCannonsVsChariot, draw, 400, {RK, RC1, RC2, BK, BR},
                        guards),
            30);
}

}  // namespace
}  // namespace cc::test::chariot
