/*
 * Pins the verdicts for chariot against chariot with up to two pawns a side, and checks that the
 * single evaluator treats both colours alike. Three tables run through checkCases with the same
 * function as its own twin, so black's half of the rules is exercised by the exchanged boards. Two
 * tests then hold positions where the red and black rules differ, and the random test filters such
 * positions out before comparing. Evaluators and fortress tests alike read the global board, so a
 * position has to be set up before each of these calls.
 */
#include "cc_engine/evaluation/fortress_tests.h"
#include "tests/evaluation/endgames/chariot_endgame_cases.h"

namespace cc::test::chariot {
namespace {

// The filter of the random test relies on this numbering: advisors are 2 and 3, elephants 4 and 5,
// pawns start at 12, and black's pieces follow the same order 16 higher.
constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RE1 = 4, RE2 = 5, RR = 8, RP1 = 12, RP2 = 13;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BR = 24, BP1 = 28, BP2 = 29;

using ChariotVsChariot = ChariotEndgame;

// Every case here holds for both colours: the colour twin of the position,
// with the other side to move, gets the same kind and score.
TEST_F(ChariotVsChariot, PawnlessVerdicts) {
  // The side to move can change the verdict and not just its sign. With chariots on e5 and a4, red
  // to move expects a win of 199500 + 10 = 199510, while black to move expects a draw at -3 - 10 =
  // -13. A dead draw takes a smaller share of the material score, 83 / 16 = 5, and the contempt of
  // the side to move: 7 + 5 = 12 for red, -3 - 5 = -8 for black.
  const std::vector<Case> cases = {
      {"no pattern: score untouched", {{RK, "d0"}, {RR, "a3"}, {BK, "f9"}, {BR, "b6"}}, Red, none()},
      {"red chariot guards its king's file, black king on d9 cut off",
       {{RK, "e0"}, {RR, "e5"}, {BK, "d9"}, {BR, "a4"}}, Red, winRed(199500)},
      {"the same with black to move: black's chariot covers", {{RK, "e0"}, {RR, "e5"}, {BK, "d9"}, {BR, "a4"}}, Black,
       drawBlack()},
      {"red chariot on e8 next to the king's rank: only the draw test",
       {{RK, "e0"}, {RR, "e8"}, {BK, "d9"}, {BR, "a4"}}, Red, drawBlack()},
      {"red chariot elsewhere than e8, red to move: no draw test",
       {{RK, "e0"}, {RR, "e7"}, {BK, "d8"}, {BA1, "e8"}, {BR, "a4"}}, Red, none()},
      {"black chariot shields its king on the rank below",
       {{RK, "e0"}, {RR, "e5"}, {BK, "d9"}, {BR, "h8"}}, Red, deadDraw()},
      {"black chariot on d8 under the king, rank attack for red",
       {{RK, "e0"}, {RR, "e5"}, {BK, "d9"}, {BA1, "f9"}, {BR, "d8"}}, Red, winRed(199500)},
      {"chariots on one wing, elephant on e2", {{RK, "d0"}, {RE1, "e2"}, {RR, "b3"}, {BK, "f9"}, {BR, "a6"}}, Red,
       deadDraw()},
      {"chariots on opposite wings, both out of reach",
       {{RK, "d0"}, {RE1, "e2"}, {RR, "b3"}, {BK, "f9"}, {BR, "h6"}}, Black, deadDraw()},
      {"red chariot on rank 2 with its king on the back rank",
       {{RK, "d0"}, {RE1, "e2"}, {RR, "b2"}, {BK, "f9"}, {BR, "h6"}}, Red, deadDraw()},
      {"red chariot on rank 2, the square behind the king taken",
       {{RK, "d1"}, {RA1, "d0"}, {RE1, "e2"}, {RR, "b2"}, {BK, "f9"}, {BR, "h6"}}, Red, none()},
      {"a chariot attacked by an elephant is not safe",
       {{RK, "d0"}, {RE1, "e2"}, {RR, "c5"}, {BK, "f9"}, {BE1, "a7"}, {BR, "h6"}}, Red, none()},
      {"black chariot on the central file before red's elephants",
       {{RK, "d0"}, {RE1, "e2"}, {RE2, "c0"}, {RR, "a1"}, {BK, "f9"}, {BR, "e5"}}, Red, drawBlack()},
      {"red advisor at home, black chariot on e4", {{RK, "d0"}, {RA1, "e1"}, {RR, "a1"}, {BK, "f9"}, {BR, "e4"}}, Black,
       drawBlack()},
      {"black chariot on e8 is not on the central-file ranks",
       {{RK, "d0"}, {RA1, "e1"}, {RR, "a1"}, {BK, "f9"}, {BR, "e8"}}, Black, none()},
  };
  checkCases(evalChariotVsChariot, cases, evalChariotVsChariot);
}

TEST_F(ChariotVsChariot, OnePawnVerdicts) {
  // Several rows differ from a neighbour by one piece or square and show what a rule depends on.
  // The pawn on c2 before the chariot on c1 is a draw worth 7 + 10 = 17 only while black has its
  // e8 advisor; without it the evaluator must leave the score at kUntouched. Against the pawn on
  // c1, a red elephant on c0 lowers black's win from 199000 to 198500. Black's wins read negative
  // with red to move: 10 - 199000 = -198990.
  const std::vector<Case> cases = {
      {"one advisor on d2, king f1, chariot on rank 2 before the pawn",
       {{RK, "f1"}, {RA1, "d2"}, {RR, "b2"}, {BK, "e9"}, {BR, "h7"}, {BP1, "c1"}}, Red, drawRed()},
      {"one advisor, pawn on e0 and the chariot on the central file",
       {{RK, "f0"}, {RA1, "f2"}, {RR, "e5"}, {BK, "d9"}, {BR, "h7"}, {BP1, "e0"}}, Black, drawRed()},
      {"the reflected pattern with the king on d1",
       {{RK, "d1"}, {RA1, "f2"}, {RR, "g2"}, {BK, "e9"}, {BR, "a7"}, {BP1, "g1"}}, Red, drawRed()},
      {"elephant on e2 and black chariot on rank 0 spoil it",
       {{RK, "f1"}, {RA1, "d2"}, {RE1, "e2"}, {RR, "b2"}, {BK, "e9"}, {BR, "a0"}, {BP1, "c1"}}, Red, none()},
      {"advisor on e1, chariot on the central file, pawn not yet across",
       {{RK, "d0"}, {RA1, "e1"}, {RR, "e5"}, {BK, "f9"}, {BR, "h7"}, {BP1, "c6"}}, Red, drawRed()},
      {"advisor on f0, chariot behind its king on the f file",
       {{RK, "f1"}, {RA1, "f0"}, {RR, "f5"}, {BK, "d9"}, {BR, "a7"}, {BP1, "b1"}}, Red, drawRed()},
      {"two advisors, king e0, chariot watching d0",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "f0"}, {RR, "d5"}, {BK, "f9"}, {BR, "a7"}, {BP1, "c3"}}, Black, drawRed()},
      {"no advisor: black chariot on d1 with a pawn on the f wing",
       {{RK, "e0"}, {RR, "a5"}, {BK, "d9"}, {BR, "d1"}, {BP1, "g2"}}, Red, winBlack(197500)},
      {"no advisor: elephant on e2 and the pawn still far",
       {{RK, "d0"}, {RE1, "e2"}, {RR, "a3"}, {BK, "f9"}, {BR, "h7"}, {BP1, "c6"}}, Red, drawRed()},
      {"no advisor: chariot on the back rank's neighbour watching the pawn",
       {{RK, "d0"}, {RE1, "e2"}, {RE2, "c0"}, {RR, "b1"}, {BK, "f9"}, {BR, "h5"}, {BP1, "h1"}}, Black, drawRed()},
      {"fortress intact", {{RK, "e0"}, {RA1, "e1"}, {RA2, "d0"}, {RE1, "e2"}, {RE2, "c0"}, {RR, "a5"}, {BK, "d9"},
                           {BR, "h7"}, {BP1, "g3"}},
       Red, drawRed()},
      {"two advisors and the chariot on e4", {{RK, "d0"}, {RA1, "e1"}, {RA2, "f0"}, {RR, "e4"}, {BK, "f9"}, {BR, "h7"},
                                              {BP1, "g3"}},
       Red, drawRed()},
      {"centre pawn on c5 with elephants on both sides",
       {{RK, "d0"}, {RE1, "e2"}, {RE2, "g0"}, {RR, "a4"}, {BK, "f9"}, {BE1, "e7"}, {BE2, "c9"}, {BR, "b6"}, {BP1, "c5"}},
       Red, drawRed()},
      {"pawn on e2 against two advisors", {{RK, "d0"}, {RA1, "e1"}, {RA2, "f0"}, {RR, "a5"}, {BK, "f9"}, {BR, "h7"},
                                           {BP1, "e2"}},
       Black, drawRed()},
      {"pawn on a3 under the chariot on a1", {{RK, "d0"}, {RE1, "e2"}, {RE2, "c0"}, {RR, "a1"}, {BK, "f9"}, {BR, "h7"},
                                              {BP1, "a3"}},
       Red, drawRed()},
      {"pawn on c2 before the chariot on c1, black with a guard",
       {{RK, "d0"}, {RE1, "e2"}, {RE2, "c0"}, {RR, "c1"}, {BK, "f9"}, {BA1, "e8"}, {BR, "h7"}, {BP1, "c2"}}, Red,
       drawRed()},
      {"... and without a black guard", {{RK, "d0"}, {RE1, "e2"}, {RE2, "c0"}, {RR, "c1"}, {BK, "f9"}, {BR, "h7"},
                                         {BP1, "c2"}},
       Red, none()},
      {"lone elephant, chariot on the central file, king and pawn on one wing",
       {{RK, "d0"}, {RE1, "c0"}, {RR, "e3"}, {BK, "d9"}, {BR, "h7"}, {BP1, "b4"}}, Red, drawRed()},
      {"pawn on the second rank, black chariot on the central file",
       {{RK, "e0"}, {RR, "a5"}, {BK, "d9"}, {BR, "e5"}, {BP1, "c1"}}, Red, winBlack(199000)},
      {"the same with one red elephant", {{RK, "e0"}, {RE1, "c0"}, {RR, "a5"}, {BK, "d9"}, {BR, "e5"}, {BP1, "c1"}},
       Black, winBlack(198500)},
      {"pawn still on rank 6: the late steps stay silent",
       {{RK, "e0"}, {RR, "a5"}, {BK, "d9"}, {BR, "e5"}, {BP1, "c6"}}, Red, none()},
  };
  // The rows hold black pawns only; the rules for a lone red pawn are reached through the colour
  // twins.
  checkCases(evalChariotVsChariot, cases, evalChariotVsChariot);
}

TEST_F(ChariotVsChariot, TwoPawnsAndPawnsOnBothSides) {
  // Adding the e1 pawn to the one-pawn position with the chariot on d1 raises black's win from
  // 197500 to 198000, so red to move expects 10 - 198000 = -197990. In the last pair a single
  // black advisor on e8 turns the draw into no verdict.
  const std::vector<Case> cases = {
      {"black chariot on d1 with pawns on e1 and the f wing",
       {{RK, "e0"}, {RR, "a5"}, {BK, "d9"}, {BR, "d1"}, {BP1, "e1"}, {BP2, "g2"}}, Red, winBlack(198000)},
      {"two pawns against an intact fortress",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "d0"}, {RE1, "e2"}, {RE2, "c0"}, {RR, "a5"}, {BK, "d9"}, {BR, "h7"}, {BP1, "g3"},
        {BP2, "c6"}},
       Black, drawRed()},
      {"a pawn on d1 needs the advisor on d0",
       {{RK, "e0"}, {RA1, "e1"}, {RA2, "f0"}, {RE1, "e2"}, {RE2, "c0"}, {RR, "a5"}, {BK, "d9"}, {BR, "h7"}, {BP1, "d1"},
        {BP2, "c6"}},
       Red, none()},
      {"pawns on both sides: black without advisors before red's pawn",
       {{RK, "d0"}, {RA1, "e1"}, {RR, "a3"}, {RP1, "c3"}, {BK, "f9"}, {BE1, "e7"}, {BR, "h4"}, {BP1, "g6"}}, Red,
       drawBlack()},
      {"pawns on both sides and every side with advisors",
       {{RK, "d0"}, {RA1, "e1"}, {RR, "a3"}, {RP1, "c3"}, {BK, "f9"}, {BA1, "e8"}, {BE1, "e7"}, {BR, "h4"}, {BP1, "g6"}},
       Red, none()},
  };
  checkCases(evalChariotVsChariot, cases, evalChariotVsChariot);
}

// Does by hand what checkCases does for a twin, for positions whose twin is meant to answer
// differently. Files are not reflected, and the contempts are back in place on return, so the
// caller can go on with another run.
EndgameResult colourTwinOf(const Placement& p, Side toMove) {
  std::swap(contemptRed, contemptBlack);
  const EndgameResult r = runOn(evalChariotVsChariot, colourMirrored(p), opponent(toMove), -kPss);
  std::swap(contemptRed, contemptBlack);
  return r;
}

// Red's rule needs only its chariot and king on the open central file; black's
// wants the chariot in front of the king.
TEST_F(ChariotVsChariot, OnlyRedsGuardingChariotMayStandBehindItsKing) {
  // Red's chariot stands on e0, behind its king on e1. In the twin black's king is on e8 with the
  // chariot behind it on e9, and there the evaluator must stay silent.
  const Placement p = placement({{RK, "e1"}, {RR, "e0"}, {BK, "d9"}, {BR, "a4"}});
  const EndgameResult red = runOn(evalChariotVsChariot, p, Red);
  EXPECT_EQ(red.kind, EG_FINAL);
  EXPECT_EQ(red.score, expected(winRed(199500), Red).score);
  EXPECT_EQ(colourTwinOf(p, Red).kind, EG_NO_VERDICT);
}

// Only red's defence against one pawn knows the pawn caught between the
// chariots beside a corner elephant.
TEST_F(ChariotVsChariot, OnlyRedDefenceCatchesThePawnBetweenTheChariots) {
  // The pawn on b2 stands between red's chariot on b5 and black's on b0, next to the elephant on
  // c0. Red's draw is worth 7 + 83 / 8 = 17.
  const Placement p =
      placement({{RK, "d0"}, {RE1, "c0"}, {RE2, "g0"}, {RR, "b5"}, {BK, "f9"}, {BR, "b0"}, {BP1, "b2"}});
  const EndgameResult red = runOn(evalChariotVsChariot, p, Red);
  EXPECT_EQ(red.kind, expected(drawRed(), Red).kind);
  EXPECT_EQ(red.score, expected(drawRed(), Red).score);
  EXPECT_EQ(colourTwinOf(p, Red).kind, EG_NO_VERDICT);
}

// The whole rule set read from black's side: the colour-mirrored, left-right
// reflected position gives the same verdict, once the positions are left out
// where the rule set itself is not symmetric: the two differences above, the
// rules that try red's pattern before black's when both sides could match,
// and the fortress test, whose red form has a step that black's lacks.
TEST_F(ChariotVsChariot, ColourMirrorGivesTheSameVerdict) {
  // Both ends of the index range are included, so 2 to 5 asks for red's advisors and elephants
  // together.
  auto has = [](const Placement& p, PieceIndex from, PieceIndex to) {
    for (auto [piece, square] : p)
      if (piece >= from && piece <= to) return true;
    return false;
  };
  // Falls back to 0 for a piece that is not on the board; the kings and chariots looked up below
  // are in the `always` list of each run.
  auto squareOf = [](const Placement& p, PieceIndex piece) {
    for (auto [q, square] : p)
      if (q == piece) return square;
    return 0;
  };
  // Returning true drops the position from both the comparison and the verdict count. checkMirror
  // calls this after both evaluators have run and their results are stored, so the filter may set
  // up other positions on the global board.
  auto skip = [&](const Placement& p, const Placement& m) {
    const bool redPawns = has(p, 12, 16), blackPawns = has(p, 28, 32);
    const bool redGuards = has(p, 2, 5), blackGuards = has(p, 18, 21);
    const Square rr = squareOf(p, RR), br = squareOf(p, BR), rk = squareOf(p, RK), bk = squareOf(p, BK);
    if (!redPawns && !blackPawns) {
      // If both sides could claim a draw, the order of the tests picks the contempt: with red to
      // move a draw by red's rule scores 7 + 10 = 17, by black's -3 + 10 = 7.
      if (redGuards && blackGuards) return true;
      if (fileOf(rr) == 4 && fileOf(rk) == 4 && fileOf(br) == 4 && fileOf(bk) == 4) return true;
      // A chariot on a lower rank than its king stands behind it for red, as with e0 and e1. For
      // black, behind means a higher rank, as with e9 and e8, hence the opposite comparison on the
      // next line. Both are needed because either side of the drawn position may be the one that
      // differs.
      if (fileOf(rr) == 4 && fileOf(rk) == 4 && rankOf(rr) < rankOf(rk)) return true;
      if (fileOf(br) == 4 && fileOf(bk) == 4 && rankOf(br) > rankOf(bk)) return true;
    }
    // Indexes 2 and 3 are red's advisors, 18 and 19 black's. With pawns on both sides and no
    // advisor left, the draw before an enemy pawn could be claimed by both colours.
    if (redPawns && blackPawns && !has(p, 2, 3) && !has(p, 18, 19)) return true;
    // Covers the pawn caught between the chariots. Rank 7 is rank 2 seen from the other side, 9 -
    // 2 = 7, and both wings are listed because the mirrored board is also reflected. The condition
    // is wider than the pattern: the pawn need not stand on the file the chariots share.
    for (auto [piece, square] : p)
      if (pieceType[piece] == ptype::Pawn && shareFile(rr, br) &&
          (square == sq("b2") || square == sq("h2") || square == sq("b7") || square == sq("h7")))
        return true;
    // The last evaluator run left the mirrored position on the board, so the drawn one has to be
    // set up again before the fortress tests can be asked about it.
    setPositionKeepingTables(p, Red);
    const int redIntact = isRedFortressIntact(), blackIntact = isBlackFortressIntact();
    setPositionKeepingTables(m, Red);
    // Colours are exchanged in m, so red's fortress in p has to be compared with black's in m, and
    // the other way round. A mismatch on either side drops the position.
    return redIntact != isBlackFortressIntact() || blackIntact != isRedFortressIntact();
  };
  // One generator feeds all three runs below, so changing the number of positions or the pieces of
  // an earlier run changes what the later ones draw.
  EndgameDraw draw(202);
  // A preferred square is returned without the palace, advisor, elephant or pawn checks made for
  // random squares, so these lists should name only squares the piece can legally stand on. If the
  // square is taken, the draw tries again.
  draw.prefer(RK, {"e0", "e1", "d0", "f0", "f1", "d1"});
  draw.prefer(BK, {"e9", "d9", "f9", "e8", "d8", "f8"});
  draw.prefer(RR, {"e5", "e3", "e0", "a1", "b1", "b2", "d1", "c1", "e4", "b3", "d5", "a5"});
  draw.prefer(BR, {"e4", "e6", "e9", "a8", "d8", "f8", "h8", "d1", "e5", "h5", "h6", "b0"});
  draw.prefer(RA1, {"e1", "d0", "f0"});
  draw.prefer(RA2, {"d2", "f2", "f0", "d0"});
  draw.prefer(BA1, {"e8", "d9", "f9"});
  draw.prefer(BA2, {"d7", "f7", "f9", "d9"});
  draw.prefer(RE1, {"e2"});
  draw.prefer(RE2, {"c0", "g0"});
  draw.prefer(BE1, {"e7"});
  draw.prefer(BE2, {"c9", "g9"});
  draw.prefer(BP1, {"c1", "e1", "g2", "e2", "c5", "a3", "b2", "c2", "g1", "h1", "c6", "b4"});
  draw.prefer(BP2, {"e1", "g2", "d1", "f1", "c6"});
  // Red's pawn lists are black's with each rank r turned into 9 - r: c1 becomes c8, b4 becomes b5.
  // Changing one list without the other makes one colour's patterns rarer in the draws.
  draw.prefer(RP1, {"c8", "e8", "g7", "e7", "c4", "a6", "b7", "c7", "g8", "h8", "c3", "b5"});
  draw.prefer(RP2, {"e8", "g7", "d8", "f8", "c3"});
  const std::vector<PieceIndex> guards = {RA1, RA2, RE1, RE2, BA1, BA2, BE1, BE2};
  // Without pawns first, then with up to two black pawns, then with up to two on each side, so
  // that each group of rules gets 400 positions of its own material. Each guard is present with
  // even chances.
  int verdicts = checkMirror(evalChariotVsChariot, evalChariotVsChariot, draw, 400, {RK, RR, BK, BR}, guards, skip);
  std::vector<PieceIndex> withPawns = guards;
  withPawns.insert(withPawns.end(), {BP1, BP2});
  verdicts += checkMirror(evalChariotVsChariot, evalChariotVsChariot, draw, 400, {RK, RR, BK, BR}, withPawns, skip);
  withPawns.insert(withPawns.end(), {RP1, RP2});
  verdicts += checkMirror(evalChariotVsChariot, evalChariotVsChariot, draw, 400, {RK, RR, BK, BR}, withPawns, skip);
  // The count is summed over 1200 drawn positions, and those dropped by the filter add nothing to
  // it.
  EXPECT_GT(verdicts, 50);
}

}  // namespace
}  // namespace cc::test::chariot
