/*
 * Checks the frame around the material evaluation: when endgame knowledge is asked for, how its
 * verdict combines with the material score, and what lands in the score record. Tests pass
 * fakeSelector to evaluateMaterialWith and blendEndgame; it returns fakeEndgame, which copies the
 * shared fakeVerdict into the result. Verdict, major counts, score and side to move are all
 * globals, so a test must set them before the call.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/tables/piece_square_table.h"
#include "cc_engine/position/board.h"
#include "tests/support/evaluation_tables_guard.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::sq;

// A fake endgame selector: counts the calls and gives an evaluator that
// answers with the verdict set here (or none when kind is 0).
EndgameResult fakeVerdict;
int selectorCalls;

void fakeEndgame(EndgameResult& r) {
  r.kind = fakeVerdict.kind;
  // Without a verdict the score is left untouched, so a caller has to decide by kind alone.
  if (fakeVerdict.kind != EG_NO_VERDICT) r.score = fakeVerdict.score;
}
// The call is counted even when no evaluator is returned, which lets tests tell "not asked" from
// "asked, nothing known".
EndgameEvaluator fakeSelector() {
  ++selectorCalls;
  return fakeVerdict.kind == 0 ? nullptr : fakeEndgame;
}

class EvaluatorFrame : public ::testing::Test {
 protected:
  void SetUp() override {
    selectorCalls = 0;
    fakeVerdict = {0, 0};
    // With a zeroed table, only the entries a test writes itself can contribute to a computed
    // score.
    std::memset(pieceSquareTable, 0, sizeof pieceSquareTable);
  }
  const test::EvaluationTablesGuard tables_;

  // Sets the two counts the frame reads, keeping the rest of the position.
  static void withMaterial(int redMajors, int blackMajors, std::int32_t score, Side toMove) {
    // These counts need not match the pieces on the board; a test that recomputes the score from
    // the board must not rely on them.
    majorCount[Red] = redMajors;
    majorCount[Black] = blackMajors;
    pieceSquareScore = score;
    sideToMove = toMove;
  }
};

TEST_F(EvaluatorFrame, StartPositionIsTheMaterialSumFromTheMoversView) {
  test::setStartPosition();
  // Black's piece numbers lie 16 above red's, so each pair differs by 16 * 7 = 112 and the
  // balanced start position still gives a nonzero score.
  for (int p = 1; p < kPieceSlots; ++p) pieceSquareTable[p][posPiece[p]] = p * 7;
  pieceSquareScore = computePieceSquareScore();
  ASSERT_NE(pieceSquareScore, 0);
  ScoreRecord r;
  // The filler bytes expose any field the evaluation fails to clear.
  std::memset(&r, 0x5A, sizeof r);
  EXPECT_EQ(evaluateMaterialWith(r, fakeSelector), pieceSquareScore);
  EXPECT_EQ(r.total, pieceSquareScore);
  EXPECT_EQ(r.redSum | r.blackSum | r.redThreat | r.blackThreat | r.redThreatMove, 0u);
  sideToMove = Black;
  EXPECT_EQ(evaluateMaterialWith(r, fakeSelector), -pieceSquareScore);
  EXPECT_EQ(selectorCalls, 0);  // six major pieces each: no endgame look-up
}

TEST_F(EvaluatorFrame, TheSelectorIsAskedOnlyWhenASideIsDownToTwoMajors) {
  struct Row { int red, black, calls; };
  for (const Row& row : {Row{3, 3, 0}, Row{2, 6, 1}, Row{6, 2, 1}, Row{0, 0, 1}}) {
    withMaterial(row.red, row.black, 40, Red);
    selectorCalls = 0;
    ScoreRecord r;
    EXPECT_EQ(evaluateMaterialWith(r, fakeSelector), 40);  // no evaluator given
    EXPECT_EQ(selectorCalls, row.calls) << row.red << " " << row.black;
  }
}

TEST_F(EvaluatorFrame, FinalVerdictsAreTheWholeEvaluationAndLeaveTheRecordCleared) {
  for (int kind : {EG_DRAWISH, EG_FINAL, EG_FINAL_OTHER}) {
    for (Side s : {Red, Black}) {
      // Red's two majors are enough to have the selector asked. The 500 must not show in the
      // result, and -123 comes back unnegated for either mover.
      withMaterial(2, 5, 500, s);
      fakeVerdict = {-123, kind};
      ScoreRecord r;
      std::memset(&r, 0x5A, sizeof r);
      EXPECT_EQ(evaluateMaterialWith(r, fakeSelector), -123) << kind;
      EXPECT_EQ(r.total, 0);
      EXPECT_EQ(r.redSum, 0);
      const EndgameBlend b = blendEndgame(kMaterialCutFull, fakeSelector);
      EXPECT_TRUE(b.isFinal);
      EXPECT_EQ(b.score, -123);
    }
  }
}

TEST_F(EvaluatorFrame, MaterialKindsScaleTheTermTruncatingTowardZero) {
  // The divisor reaches only blendEndgame; evaluateMaterialWith uses its own quarter. So the third
  // row has a term of 99 / 5 = 19 but evaluates to 0 + 99 / 4 = 24.
  struct Row { std::int32_t kind, score, material; Side toMove; int divisor; std::int32_t term, materialEval; };
  const Row rows[] = {
      // half: -7 / 2 = -3; black to move: score - (-3)
      {EG_MATERIAL_HALF, 10, -7, Black, kMaterialCutMaterial, -3, 13},
      {EG_MATERIAL_HALF, 10, -7, Red, kMaterialCutMaterial, -3, 7},
      // cut: a fifth in the full and light evaluators, a quarter here
      {EG_MATERIAL_CUT, 0, 99, Red, kMaterialCutFull, 19, 24},
      {EG_MATERIAL_CUT, 5, -99, Black, kMaterialCutMaterial, -24, 29},
  };
  for (const Row& row : rows) {
    withMaterial(1, 1, row.material, row.toMove);
    fakeVerdict = {row.score, row.kind};
    const EndgameBlend b = blendEndgame(row.divisor, fakeSelector);
    EXPECT_FALSE(b.isFinal);
    EXPECT_TRUE(b.addsScore);
    EXPECT_EQ(b.score, row.score);
    EXPECT_EQ(b.materialTerm, row.term);
    ScoreRecord r;
    EXPECT_EQ(evaluateMaterialWith(r, fakeSelector), row.materialEval);
  }
}

TEST_F(EvaluatorFrame, NoVerdictCountsTheWholeMaterial) {
  for (Side s : {Red, Black}) {
    withMaterial(2, 2, -250, s);
    fakeVerdict = {0, EG_NO_VERDICT};
    ScoreRecord r;
    const std::int32_t expected = s == Red ? -250 : 250;
    EXPECT_EQ(evaluateMaterialWith(r, fakeSelector), expected);
    EXPECT_EQ(r.total, expected);
    // Kind 0 makes the selector return no evaluator, which must count the material just as an
    // evaluator without a verdict does.
    fakeVerdict = {0, 0};
    EXPECT_EQ(evaluateMaterialWith(r, fakeSelector), expected);
  }
}

TEST_F(EvaluatorFrame, ThePointerIsNeverEmpty) {
  ASSERT_NE(evaluator, nullptr);
  test::setStartPosition();
  ScoreRecord r;
  // EXPECT_EQ takes r.total by reference, so it is compared after the evaluator has filled the
  // record.
  EXPECT_EQ(evaluator(r), r.total);
}

TEST_F(EvaluatorFrame, PieceSquareScoreCountsRedMinusBlackAndSkipsCapturedPieces) {
  test::setPosition({{1, "e0"}, {17, "e9"}, {8, "a0"}, {24, "a9"}, {12, "e3"}}, Red);
  pieceSquareTable[1][sq("e0")] = 5;
  pieceSquareTable[17][sq("e9")] = 3;
  pieceSquareTable[8][sq("a0")] = 1000;
  pieceSquareTable[24][sq("a9")] = 900;
  pieceSquareTable[12][sq("e3")] = 80;
  pieceSquareTable[9][0] = 77;  // a captured piece reads nothing
  // This is 1085 - 903 = 182; counting the entry of the absent piece 9 would give 259.
  EXPECT_EQ(computePieceSquareScore(), 5 + 1000 + 80 - 3 - 900);
}

}  // namespace
}  // namespace cc
