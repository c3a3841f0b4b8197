#include <gtest/gtest.h>

#include <random>

#include "cc_engine/evaluation/endgames/pawn_endings.h"
#include "tests/evaluation/endgames/verdict_cases.h"
#include "tests/support/position_snapshot.h"

namespace cc {
namespace {

using namespace test;
using namespace test::pc;

constexpr PieceIndex BA = pc::BA, BP4 = 31;

// Kind 1 with pieceSquareScore / k and the mover's contempt, for the inputs
// the tables run with (the colour twin gets the same numbers back).
Verdict drawish(std::int32_t k, Side toMove) {
  const std::int32_t q = kPieceSquareScore / k;
  return fixed(toMove == Red ? kContemptRed + q : kContemptBlack - q, EG_DRAWISH);
}
Verdict deadDraw(Side toMove) { return drawish(16, toMove); }

void checkPawnEndings(const std::vector<VerdictCase>& cases) { checkCases(evalPawnEnding, evalPawnEnding, cases); }

// Black's pawns attacking, and the colour twin where red's do, for the rules
// in which the two advances differ.
struct TwinPair {
  const char* name;
  NamedPlacement blackAttacks;
  Side toMove;
  Verdict blackVerdict, twinVerdict;
};

void checkTwinPairs(const std::vector<TwinPair>& pairs) {
  for (const TwinPair& p : pairs) {
    const Placement pieces = placement(p.blackAttacks);
    const EndgameResult a =
        judge(evalPawnEnding, pieces, p.toMove, kPieceSquareScore, kContemptRed, kContemptBlack);
    const EndgameResult wantA = expectedResult(p.blackVerdict, p.toMove);
    EXPECT_EQ(a.kind, wantA.kind) << p.name;
    EXPECT_EQ(a.score, wantA.score) << p.name;
    // The twin is judged with the colours exchanged, so its verdict is
    // written as the black attacker's would be.
    const EndgameResult b = judge(evalPawnEnding, colourMirrored(pieces), opponent(p.toMove), -kPieceSquareScore,
                                  kContemptBlack, kContemptRed);
    const EndgameResult wantB = expectedResult(p.twinVerdict, p.toMove);
    EXPECT_EQ(b.kind, wantB.kind) << p.name << " (twin)";
    EXPECT_EQ(b.score, wantB.score) << p.name << " (twin)";
  }
}

TEST(PawnEndings, PawnsPastTheKingCountEveryPawn) {
  placeNamed({{RK, "e0"}, {BK, "d8"}, {RP1, "c9"}, {RP2, "g9"}});
  EXPECT_TRUE(areRedPawnsPastBlackKing());
  placeNamed({{RK, "e0"}, {BK, "d8"}, {RP1, "c9"}, {RP2, "g8"}});
  EXPECT_FALSE(areRedPawnsPastBlackKing());
  placeNamed({{RK, "e0"}, {BK, "d8"}});
  EXPECT_TRUE(areRedPawnsPastBlackKing());
  placeNamed({{RK, "e2"}, {BK, "d8"}, {BP1, "c1"}, {BP2, "h0"}});
  EXPECT_TRUE(areBlackPawnsPastRedKing());
  placeNamed({{RK, "e1"}, {BK, "d8"}, {BP1, "c1"}, {BP2, "h0"}});
  EXPECT_FALSE(areBlackPawnsPastRedKing());
}

TEST(PawnEndings, NoAdvancedPawnIsADeadDraw) {
  checkPawnEndings({
      {"home pawns, bare kings", {{RK, "d0"}, {BK, "e9"}, {RP1, "a3"}, {BP1, "i6"}}, Red, deadDraw(Red)},
      {"home pawns, advisors", {{RK, "d0"}, {RA, "e1"}, {BK, "f9"}, {BA, "e8"}, {RP1, "c3"}, {BP1, "g6"}},
       Black, deadDraw(Black)},
      {"pawns on the last rank", {{RK, "d0"}, {BK, "f9"}, {RP1, "e9"}, {BP1, "c0"}}, Red, deadDraw(Red)},
      {"no pawn at all", {{RK, "d0"}, {BK, "f9"}, {RA, "e1"}, {BA, "e8"}}, Black, deadDraw(Black)},
  });
}

TEST(PawnEndings, OpeningRules) {
  checkPawnEndings({
      {"king off its file, pawn beside it", {{RK, "d2"}, {BK, "e9"}, {BP1, "c2"}, {BP2, "g1"}}, Red, win(Black, 199000)},
      // Only the plain win against a king without guards is left.
      {"king off its file, a guard between the kings",
       {{RK, "d2"}, {BK, "e9"}, {BA, "e8"}, {BP1, "c2"}, {BP2, "g1"}}, Red, win(Black, 192000)},
      {"pawn pair on two columns, king behind d1",
       {{RK, "e0"}, {RA, "e1"}, {BK, "d9"}, {BP1, "d1"}, {BP2, "f1"}}, Black, win(Black, 199000)},
      {"pawn pair, king behind neither, a black guard",
       {{RK, "e0"}, {RA, "e1"}, {BK, "e9"}, {BA, "e8"}, {BP1, "d1"}, {BP2, "f1"}}, Red, win(Black, 198500)},
      {"one advanced pawn against a bare king", {{RK, "d0"}, {BK, "e9"}, {RP1, "e6"}}, Red, win(Red, 192000)},
      {"one pawn each, an elephant holds", {{RK, "d0"}, {BK, "e9"}, {BE, "c9"}, {RP1, "e6"}, {BP1, "a6"}},
       Black, draw(Black)},
  });
}

TEST(PawnEndings, ElephantsHoldPawnsOnOneWing) {
  checkPawnEndings({
      {"pawns on g0 and h1", {{RK, "d0"}, {RE, "e2"}, {RE2, "c4"}, {BK, "e9"}, {BP1, "g0"}, {BP2, "h1"}},
       Red, draw(Red)},
      {"and on e0", {{RK, "d0"}, {RE, "e2"}, {RE2, "c4"}, {BK, "e9"}, {BP1, "g0"}, {BP2, "h1"}, {BP3, "e0"}},
       Black, draw(Red)},
      {"and on d1", {{RK, "d0"}, {RE, "e2"}, {RE2, "c4"}, {BK, "e9"}, {BP1, "g0"}, {BP2, "h1"}, {BP3, "d1"}},
       Red, win(Black, 191500)},
      {"king on d2, an elephant steps to e2", {{RK, "d2"}, {RE, "c0"}, {RE2, "g4"}, {BK, "e9"}, {BP1, "b1"}, {BP2, "h1"}},
       Red, draw(Red)},
      // With the step blocked the quiet-ending rule takes over: both pawns
      // have passed the king.
      {"king on d2, no elephant reaches e2", {{RK, "d2"}, {RE, "c0"}, {RE2, "a2"}, {BK, "e9"}, {BP1, "d1"}, {BP2, "h1"}},
       Black, drawish(6, Black)},
      {"elephants shut in on the back rank",
       {{RK, "e2"}, {RE, "c0"}, {RE2, "g0"}, {BK, "e9"}, {BP1, "b1"}, {BP2, "d1"}, {BP3, "f1"}, {BP4, "h1"}},
       Red, win(Black, 190000)},
  });
}

TEST(PawnEndings, DefenderWithoutGuards) {
  checkPawnEndings({
      {"one pawn each, no guards", {{RK, "d0"}, {BK, "f9"}, {RP1, "e6"}, {BP1, "e3"}}, Red, deadDraw(Red)},
      {"home pawn held by an elephant", {{RK, "d0"}, {BK, "f9"}, {BE, "e7"}, {RP1, "c3"}, {BP1, "e3"}},
       Black, win(Black, 192500)},
      {"two home pawns held by both elephants",
       {{RK, "d0"}, {BK, "f9"}, {BE, "e7"}, {BE2, "a7"}, {RP1, "c3"}, {RP2, "g4"}, {BP1, "e3"}}, Red,
       win(Black, 192000)},
      {"bare king against two pawns", {{RK, "d0"}, {BK, "f9"}, {BP1, "c2"}, {BP2, "g3"}}, Red, win(Black, 192000)},
  });
}

TEST(PawnEndings, TwoAdvancedPawns) {
  checkPawnEndings({
      {"both wings against two advisors", {{RK, "e0"}, {BK, "d9"}, {BA, "e8"}, {BA2, "f9"}, {RP1, "c6"}, {RP2, "g6"}},
       Red, win(Red, 196500)},
      {"one wing", {{RK, "e0"}, {BK, "d9"}, {BA, "e8"}, {BA2, "f9"}, {RP1, "c6"}, {RP2, "d5"}}, Black,
       win(Red, 196000)},
      {"both on rank 8, king on its back rank",
       {{RK, "e0"}, {BK, "d9"}, {BA, "e8"}, {BA2, "f9"}, {RP1, "c8"}, {RP2, "g8"}}, Red, none()},
  });
}

TEST(PawnEndings, ClosingRules) {
  checkPawnEndings({
      // The pair's own pawn on i4 already counts as advanced, so a free pawn
      // on rank 5 or 6 would make two: only the draw is left to it.
      {"blocked pair i6/i4 with a guard", {{RK, "d0"}, {BK, "f9"}, {BE, "g9"}, {RP1, "i4"}, {RP2, "c3"}, {BP1, "i6"}},
       Red, draw(Black)},
      {"blocked pair without a guard", {{RK, "d0"}, {BK, "f9"}, {RP1, "i4"}, {RP2, "c3"}, {BP1, "i6"}}, Black, none()},
      {"last pawn on e0 against the lone advisor", {{RK, "d0"}, {RA, "e1"}, {BK, "e9"}, {RP1, "e6"}, {BP1, "e0"}},
       Red, win(Red, 199500)},
      {"one pawn each", {{RK, "d0"}, {RA, "e1"}, {BK, "f9"}, {BA, "e8"}, {RP1, "c6"}, {BP1, "g3"}}, Red,
       drawish(4, Red)},
      {"one pawn each, black to move", {{RK, "d0"}, {RA, "e1"}, {BK, "f9"}, {BA, "e8"}, {RP1, "c6"}, {BP1, "g3"}},
       Black, drawish(4, Black)},
  });
}

TEST(PawnEndings, OneRedAdvisorAgainstAdvancedPawns) {
  checkPawnEndings({
      {"advisor pinned on the king's file and attacked", {{RK, "e0"}, {RA, "e1"}, {BK, "e9"}, {BP1, "d1"}},
       Red, win(Black, 192000)},
      {"advisor pinned, not attacked", {{RK, "e0"}, {RA, "e1"}, {BK, "e9"}, {BP1, "c1"}}, Black, win(Black, 197000)},
      {"advisor attacked, not pinned", {{RK, "e0"}, {RA, "e1"}, {BK, "d9"}, {BP1, "d1"}}, Red, none()},
      {"black to move steps round the advisor",
       {{RK, "e0"}, {RA, "f0"}, {BK, "e9"}, {BA, "e8"}, {BP1, "a2"}}, Black, win(Black, 196500)},
      {"the same with red to move", {{RK, "e0"}, {RA, "f0"}, {BK, "e9"}, {BA, "e8"}, {BP1, "a2"}}, Red, draw(Red)},
      {"king at home, pawn on d1, advisor on d2, black to move",
       {{RK, "e0"}, {RA, "d2"}, {BK, "e9"}, {BA, "e8"}, {BP1, "d1"}}, Black, win(Black, 199000)},
      {"the same with red to move", {{RK, "e0"}, {RA, "d2"}, {BK, "e9"}, {BA, "e8"}, {BP1, "d1"}}, Red, draw(Red)},
      {"no square of the king's table", {{RK, "d1"}, {RA, "f2"}, {BK, "e9"}, {BA, "e8"}, {BP1, "c2"}}, Red,
       draw(Red)},
      {"pair against advisor and elephants, graded by the far pawn",
       {{RK, "e0"}, {RA, "e1"}, {RE, "c0"}, {RE2, "g0"}, {BK, "d9"}, {BA, "e8"}, {BP1, "f1"}, {BP2, "b3"}}, Red,
       win(Black, 195500)},
      {"three pawns go to the pawns-against-defenders rules",
       {{RK, "e1"}, {RA, "d0"}, {RA2, "f0"}, {BK, "e9"}, {BP1, "c3"}, {BP2, "e3"}, {BP3, "g3"}}, Black,
       win(Black, 190000)},
  });
}

// In the twins of the pairs red's pawns attack black elephants that leave e7
// and d8 empty: as good as no elephant, a win at once against a side without
// pawns.
TEST(PawnEndings, NoRedAdvisorAgainstAdvancedPawns) {
  checkPawnEndings({
      {"elephant centre holds", {{RK, "f1"}, {RE, "e2"}, {RE2, "c0"}, {BK, "e9"}, {BP1, "c1"}, {BP2, "h2"}}, Red,
       deadDraw(Red)},
  });
  checkTwinPairs({
      {"cornered king, pawns f0 and c1, king on e9", {{RK, "d0"}, {RE, "g0"}, {BK, "e9"}, {BP1, "f0"}, {BP2, "c1"}},
       Red, win(Black, 199500), win(Black, 192000)},
      {"the same, king on d9", {{RK, "d0"}, {RE, "g0"}, {BK, "d9"}, {BP1, "f0"}, {BP2, "c1"}}, Black,
       win(Black, 199000), win(Black, 192000)},
      {"pawns e1 and f0 against the cornered king", {{RK, "d0"}, {RE, "g4"}, {BK, "e9"}, {BP1, "e1"}, {BP2, "f0"}},
       Black, win(Black, 193000), win(Black, 192000)},
  });
}

TEST(PawnEndings, PawnPairAgainstOneAdvisorAndElephants) {
  // A red pawn on d3 keeps the opening rules for a bare defence out of play.
  checkPawnEndings({
      {"pawns d1 and f1, king looks down the d-file",
       {{RK, "e0"}, {RA, "f2"}, {RE, "c0"}, {RE2, "g0"}, {RP1, "d3"}, {BK, "d9"}, {BP1, "d1"}, {BP2, "f1"}}, Red,
       win(Black, 199000)},
      {"pawns d1 and f1, king on e9 behind a guard",
       {{RK, "e0"}, {RA, "f2"}, {RE, "c0"}, {RE2, "g0"}, {RP1, "d3"}, {BK, "e9"}, {BA, "e8"}, {BP1, "d1"},
        {BP2, "f1"}},
       Black, win(Black, 198500)},
  });
}

TEST(PawnEndings, KingAtHomeAgainstPawnAndAdvisor) {
  checkPawnEndings({
      {"king on d9, pawn d1 held by the advisor on d2",
       {{RK, "e0"}, {RA, "d2"}, {BK, "d9"}, {BA, "e8"}, {BP1, "d1"}}, Black, draw(Red)},
      {"king on d9, pawn d1, advisor away on f2", {{RK, "e0"}, {RA, "f2"}, {BK, "d9"}, {BA, "e8"}, {BP1, "d1"}},
       Red, win(Black, 199000)},
  });
}

// The twins' elephants leave e7 and d8 empty (see above).
TEST(PawnEndings, ElephantsWithoutAdvisorsAgainstTwoPawns) {
  checkTwinPairs({
      {"king on d2, one pawn on rank 2", {{RK, "d2"}, {RE, "a2"}, {RE2, "i2"}, {BK, "e9"}, {BP1, "g2"}, {BP2, "b1"}},
       Red, draw(Red), win(Black, 192000)},
      {"king on d2, the pawn on f2 beside it", {{RK, "d2"}, {RE, "a2"}, {RE2, "i2"}, {BK, "e9"}, {BP1, "f2"}, {BP2, "b1"}},
       Black, win(Black, 191500), win(Black, 192000)},
  });
}

// Where red's pawns attack, three rules differ from black's: a defence
// without advisors whose elephants leave e7 and d8 empty counts as having no
// elephant, the pawn on d8 needs no guard behind it, and the king-on-d9 row
// has no draw for an advisor on e8.
TEST(PawnEndings, RedAdvanceDiffersFromItsMirror) {
  checkTwinPairs({
      {"d1 pawn without a guard", {{RK, "e0"}, {RA, "e1"}, {RE, "c0"}, {RE2, "g0"}, {BK, "f9"}, {BP1, "d1"}, {BP2, "h3"}},
       Red, none(), win(Black, 195500)},
      {"king row d0, advisor on e1", {{RK, "d0"}, {RA, "e1"}, {BK, "e9"}, {BA, "e8"}, {BP1, "d2"}}, Black,
       draw(Red), win(Black, 199000)},
      {"one elephant away from e2 and d1, no pawn to defend", {{RK, "f0"}, {RE, "c0"}, {BK, "d9"}, {BP1, "e3"}},
       Black, deadDraw(Black), win(Black, 192000)},
      {"two elephants away from e2 and d1, no pawn to defend",
       {{RK, "f0"}, {RE, "c0"}, {RE2, "g0"}, {BK, "d9"}, {BP1, "e3"}, {BP2, "a3"}}, Red, win(Black, 191500),
       win(Black, 192000)},
      {"an elephant on e2 covers", {{RK, "f0"}, {RE, "e2"}, {BK, "d9"}, {BP1, "e3"}}, Black, deadDraw(Black),
       deadDraw(Black)},
      {"a king on d1 leaves the elephant on c0 alone", {{RK, "d1"}, {RE, "c0"}, {BK, "e9"}, {BP1, "e3"}}, Black,
       deadDraw(Black), deadDraw(Black)},
  });
}

// Skips the placements where the two advances are meant to differ: one
// advisor on each side, a pair of pawns against one advisor and a king at
// home, or elephants without advisors that leave the squares in front of and
// beside their palace centre (e2 and d1, e7 and d8) empty.
bool twinsAgree() {
  const int ra = pieceCountOfKind[kind::RedAdvisor - 1], ba = pieceCountOfKind[kind::BlackAdvisor - 1];
  const int re = pieceCountOfKind[kind::RedElephant - 1], be = pieceCountOfKind[kind::BlackElephant - 1];
  if (ra == 0 && re > 0 && board[sq("e2")] == 0 && board[sq("d1")] == 0) return false;
  if (ba == 0 && be > 0 && board[sq("e7")] == 0 && board[sq("d8")] == 0) return false;
  const int rp = pieceCountOfKind[kind::RedPawn - 1], bp = pieceCountOfKind[kind::BlackPawn - 1];
  if (ra == 1 && ba == 1) return false;
  if (ra == 1 && bp == 2 && posPiece[RK] == sq("e0")) return false;
  if (ba == 1 && rp == 2 && posPiece[BK] == sq("e9")) return false;
  return true;
}

TEST(PawnEndings, ColourTwinsAgreeOverRandomEndings) {
  EXPECT_GT(checkTwinProperty(evalPawnEnding, evalPawnEnding, "KAEP", "KAEP", 2031, twinsAgree), 0);
  EXPECT_GT(checkTwinProperty(evalPawnEnding, evalPawnEnding, "KAP", "KEP", 2032, twinsAgree), 0);
}

TEST(PawnEndings, LeavesThePositionAsItFoundIt) {
  std::mt19937 rng(2033);
  int verdicts = 0;
  for (int i = 0; i < 300; ++i) {
    Placement pieces;
    for (const auto& [p, s] : randomPlacement(rng))
      if (pieceType[p] == ptype::King || pieceType[p] == ptype::Advisor || pieceType[p] == ptype::Elephant ||
          pieceType[p] == ptype::Pawn)
        pieces.emplace_back(p, s);
    setPositionKeepingTables(pieces, (rng() & 1) ? Red : Black);
    const PositionSnapshot before = snapshotPosition();
    EndgameResult r{kUntouched, -1};
    evalPawnEnding(r);
    const PositionSnapshot after = snapshotPosition();
    EXPECT_TRUE(before == after) << "placement " << i << ": " << describeDifference(before, after);
    EXPECT_NE(r.kind, -1);
    verdicts += r.kind != EG_NO_VERDICT;
  }
  EXPECT_GT(verdicts, 0);
}

}  // namespace
}  // namespace cc
