#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/evaluation/palace_attack_hook.h"
#include "cc_engine/position/board.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RE1 = 4, RE2 = 5, RH1 = 6, RR1 = 8, RR2 = 9,
                     RC1 = 10;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BR1 = 24, BR2 = 25,
                     BP1 = 28, BP2 = 29;

// A fake endgame evaluator whose verdict each test chooses.
EndgameResult verdict;
void fakeEndgame(EndgameResult& r) { r = verdict; }
EndgameEvaluator verdictSelector() { return fakeEndgame; }
EndgameEvaluator noKnowledge() { return nullptr; }

class FullEvaluation : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRed_ = contemptRed;
    savedBlack_ = contemptBlack;
    contemptRed = 0;
    contemptBlack = 0;
  }
  void TearDown() override {
    contemptRed = savedRed_;
    contemptBlack = savedBlack_;
  }

 private:
  std::int32_t savedRed_ = 0, savedBlack_ = 0;
};

bool isCleared(const ScoreRecord& r) {
  const ScoreRecord zero{};
  return std::memcmp(&r, &zero, sizeof r) == 0;
}

// Red has four majors, black two chariots: the endgame knowledge is asked and
// no term of this material scales the material term.
const test::NamedPlacement kTwoChariots = {
    {RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RE2, "g0"}, {RR1, "a3"},
    {RR2, "i3"}, {RC1, "b2"}, {RH1, "h0"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"},
    {BE1, "c9"}, {BE2, "g9"}, {BR1, "a7"}, {BR2, "i7"}, {BP1, "c6"}, {BP2, "g6"}};

TEST_F(FullEvaluation, FinalVerdictsReturnTheirScoreAndLeaveTheRecordCleared) {
  for (Side toMove : {Red, Black}) {
    test::setPosition(test::placement(kTwoChariots), toMove);
    for (std::int32_t kind : {EG_DRAWISH, EG_FINAL, EG_FINAL_OTHER}) {
      verdict = {-321, kind};
      ScoreRecord r;
      std::memset(&r, 0x5A, sizeof r);
      EXPECT_EQ(evaluateFullWith(r, verdictSelector), -321) << kind;
      EXPECT_TRUE(isCleared(r)) << kind;
    }
  }
}

TEST_F(FullEvaluation, MaterialKindsScaleTheMaterialTermAndCreditTheMover) {
  struct Row {
    std::int32_t kind;
    std::int32_t materialTerm;  // with pieceSquareScore -7
  } rows[] = {{EG_MATERIAL_HALF, -3}, {EG_MATERIAL_CUT, -1}, {EG_NO_VERDICT, -7}};
  for (Side toMove : {Red, Black}) {
    test::setPosition(test::placement(kTwoChariots), toMove);
    pieceSquareScore = -7;
    ScoreRecord plain;
    const std::int32_t base = evaluateFullWith(plain, noKnowledge);
    const std::int32_t plainDiff = plain.redSum - plain.blackSum;
    EXPECT_EQ(base, toMove == Red ? plainDiff - 7 : -plainDiff + 7);
    for (const Row& row : rows) {
      verdict = {40, row.kind};
      ScoreRecord r;
      const std::int32_t total = evaluateFullWith(r, verdictSelector);
      const std::int32_t credit = row.kind == EG_NO_VERDICT ? 0 : 40;
      EXPECT_EQ(r.redSum, plain.redSum + (toMove == Red ? credit : 0)) << row.kind;
      EXPECT_EQ(r.blackSum, plain.blackSum + (toMove == Black ? credit : 0)) << row.kind;
      const std::int32_t expected = toMove == Red ? r.redSum - r.blackSum + row.materialTerm
                                                  : r.blackSum - r.redSum - row.materialTerm;
      EXPECT_EQ(total, expected) << row.kind << " side " << toMove;
      EXPECT_EQ(r.total, total);
    }
  }
}

TEST_F(FullEvaluation, DrawishExitValue) {
  test::setPosition({{RK, "e0"}, {BK, "d9"}}, Red);
  pieceSquareScore = -100;
  ScoreRecord r{};
  r.redSum = 40;
  EXPECT_EQ(drawishExitValue(r), -7);  // (40 - 0 - 100) / 8, truncated
  contemptRed = 5;
  EXPECT_EQ(drawishExitValue(r), -2);
  sideToMove = Black;
  contemptBlack = 3;
  EXPECT_EQ(drawishExitValue(r), (0 - 40 + 100) / 8 + 3);
}

// Neither side can win with advisors and elephants only: the evaluation is
// the drawish value of what the terms added, and no total is written.
TEST_F(FullEvaluation, NeitherSideWinningTakesTheDrawishExit) {
  for (Side toMove : {Red, Black}) {
    test::setPosition({{RK, "e0"}, {RA1, "d0"}, {RE1, "c0"}, {BK, "e9"}, {BA1, "f9"}, {BE2, "g9"}},
                      toMove);
    pieceSquareScore = 123;
    ScoreRecord r;
    const std::int32_t value = evaluateFullWith(r, noKnowledge);
    EXPECT_EQ(value, drawishExitValue(r));
    EXPECT_EQ(r.total, 0);
  }
}

// Whatever the terms probe, the position, its counters and the record base
// come back exactly as they were.
TEST_F(FullEvaluation, LeavesThePositionAsItFoundIt) {
  fillKingSquareEvaluators();  // the palace evaluators probe the board too
  std::mt19937 rng(2112);
  for (int i = 0; i < 300; ++i) {
    test::RandomPositionOptions options;
    options.toMove = Side(i & 1);
    options.keepProbability = 0.2 + 0.1 * (i % 8);
    options.crowding = test::crowdingInTurn(i);
    test::setRandomPosition(rng, options);
    const test::PositionSnapshot before = test::snapshotPosition();
    ScoreRecord r;
    evaluateFull(r);
    const test::PositionSnapshot after = test::snapshotPosition();
    ASSERT_EQ(before, after) << i << ": " << test::describeDifference(before, after);
  }
}

}  // namespace
}  // namespace cc

namespace cc {
namespace {

// Records the order of the palace evaluations the frame asks for.
std::vector<Side> palaceCalls;
void blackKingAttack(ScoreRecord&) { palaceCalls.push_back(Black); }
void redKingAttack(ScoreRecord&) { palaceCalls.push_back(Red); }

class PalaceCalls : public FullEvaluation {
 protected:
  void SetUp() override {
    FullEvaluation::SetUp();
    saved_[0] = palaceAttackOn[0];
    saved_[1] = palaceAttackOn[1];
    palaceAttackOn[Red] = redKingAttack;
    palaceAttackOn[Black] = blackKingAttack;
    palaceCalls.clear();
  }
  void TearDown() override {
    palaceAttackOn[0] = saved_[0];
    palaceAttackOn[1] = saved_[1];
    FullEvaluation::TearDown();
  }

 private:
  PalaceAttackEvaluator saved_[2] = {};
};

// The black king's palace evaluator runs before the red king's; a drawish
// finish skips both.
TEST_F(PalaceCalls, BlackKingFirstAndNoneAfterAFinish) {
  test::setPosition(test::placement(kTwoChariots), Red);
  ScoreRecord r;
  evaluateFullWith(r, noKnowledge);
  EXPECT_EQ(palaceCalls, (std::vector<Side>{Black, Red}));

  palaceCalls.clear();
  // A horse against a cannon, three guards each: a drawish finish.
  test::setPosition({{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RH1, "h2"}, {BK, "e9"},
                     {BA1, "d9"}, {BA2, "f9"}, {BE1, "c9"}, {26, "h9"}},
                    Red);
  evaluateFullWith(r, noKnowledge);
  EXPECT_TRUE(palaceCalls.empty());
  EXPECT_EQ(r.redThreat, 0);
  EXPECT_EQ(r.blackThreat, 0);
}

}  // namespace
}  // namespace cc
