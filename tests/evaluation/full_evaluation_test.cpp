#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/evaluation/palace_attack_hook.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/tables/piece_square_table.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/evaluation_tables_guard.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

constexpr PieceIndex RK = 1, RA1 = 2, RA2 = 3, RE1 = 4, RE2 = 5, RH1 = 6, RH2 = 7, RR1 = 8, RR2 = 9,
                     RC1 = 10, RC2 = 11, RP1 = 12, RP2 = 13, RP3 = 14;
constexpr PieceIndex BK = 17, BA1 = 18, BA2 = 19, BE1 = 20, BE2 = 21, BH1 = 22, BH2 = 23, BR1 = 24,
                     BR2 = 25, BC1 = 26, BC2 = 27, BP1 = 28, BP2 = 29, BP3 = 30;

// A fake endgame evaluator whose verdict each test chooses.
EndgameResult verdict;
void fakeEndgame(EndgameResult& r) { r = verdict; }
EndgameEvaluator verdictSelector() { return fakeEndgame; }
EndgameEvaluator noKnowledge() { return nullptr; }

class FullEvaluation : public ::testing::Test {
 protected:
  void SetUp() override {
    contemptRed = 0;
    contemptBlack = 0;
  }

 private:
  const test::EvaluationTablesGuard tables_;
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
// Asymmetric positions and their colour twins value the same for the side to
// move: the full evaluation settles the phase and each side's phase value
// from the board itself, so a rule read for the wrong side shows here.
TEST_F(FullEvaluation, ColourTwinsOfAsymmetricPositionsValueTheSame) {
  const test::NamedPlacement cases[] = {
      // Four majors each; three red pawns against two black ones (phase 1),
      // two red pawns across the river.
      {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RR1, "a0"}, {RH1, "b0"}, {RC1, "b2"}, {RC2, "h2"},
       {RP1, "c5"}, {RP2, "g5"}, {RP3, "e3"}, {BK, "e9"}, {BA1, "d9"}, {BE1, "c9"}, {BR1, "i9"},
       {BH1, "h9"}, {BC1, "h7"}, {BC2, "b7"}, {BP1, "a6"}, {BP2, "i6"}},
      // Three pawns each (phase 2), black's deep in red's half.
      {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RE1, "c0"}, {RR1, "a0"}, {RR2, "i0"}, {RH1, "c2"},
       {RC1, "b2"}, {RP1, "a3"}, {RP2, "e3"}, {RP3, "i3"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"},
       {BR1, "a9"}, {BH1, "b9"}, {BH2, "g7"}, {BC1, "e7"}, {BP1, "c2"}, {BP2, "g1"}, {BP3, "e4"}},
      // Black's pawns in red's zone, red's at home, four majors each.
      {{RK, "f0"}, {RA1, "e1"}, {RE1, "g0"}, {RR1, "d1"}, {RH1, "g2"}, {RH2, "b0"}, {RC1, "e2"},
       {RP1, "a3"}, {RP2, "i3"}, {BK, "d9"}, {BA1, "e8"}, {BE1, "g9"}, {BR1, "h5"}, {BR2, "a8"},
       {BH1, "c4"}, {BC1, "e6"}, {BP1, "d2"}, {BP2, "f3"}, {BP3, "c1"}},
      // Phase 2 pays 25 for a horse on b4 in front of an enemy cannon on b3;
      // here black has only two pawns, so the phase is 1.
      {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RR1, "a0"}, {RR2, "i0"}, {RH1, "b4"}, {RC1, "h2"},
       {RP1, "a3"}, {RP2, "e3"}, {RP3, "i3"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BR1, "a9"},
       {BR2, "i9"}, {BH1, "h9"}, {BC1, "b3"}, {BC2, "h7"}, {BP1, "c6"}, {BP2, "g6"}},
      // Three majors each, black without advisors: red's crossed pawn counts
      // 33 more while red's phase value (its zone pawn 1 + 0 + 20) is not
      // below black's (0 + 2 / 2 + 20).
      {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RR1, "a0"}, {RH1, "h0"}, {RC1, "b2"}, {RP1, "c7"},
       {BK, "e9"}, {BE1, "c9"}, {BR1, "i9"}, {BH1, "b9"}, {BC1, "h7"}, {BP1, "a6"}, {BP2, "i6"}},
      // Black left with two cannons: red's winning chances count three
      // times red's phase value, its two zone pawns included.
      {{RK, "e0"}, {RA1, "d0"}, {RA2, "f0"}, {RR1, "a0"}, {RH1, "h0"}, {RC1, "b2"}, {RP1, "c7"},
       {RP2, "g7"}, {BK, "e9"}, {BA1, "d9"}, {BA2, "f9"}, {BE1, "c9"}, {BE2, "g9"}, {BC1, "b7"},
       {BC2, "h7"}, {BP1, "a6"}},
  };
  int index = 0;
  for (const test::NamedPlacement& c : cases) {
    for (Side toMove : {Red, Black}) {
      SCOPED_TRACE(::testing::Message() << "case " << index << (toMove == Red ? ", red" : ", black") << " to move");
      const test::Placement red = test::placement(c);
      test::setPosition(red, toMove);
      initEvaluation();
      ScoreRecord r{};
      const std::int32_t score = evaluateFull(r);
      test::setPosition(test::colourMirrored(red), opponent(toMove));
      initEvaluation();
      ScoreRecord twin{};
      EXPECT_EQ(evaluateFull(twin), score);
    }
    ++index;
  }
}

// The middle game with pawns (phase 2) needs three pawns on each side: only
// then does red's horse on b4, in front of black's cannon on b3, earn its 25.
// The horse's worth on b4 over b0 is compared across the pawn counts, so
// that every other term cancels out.
TEST_F(FullEvaluation, ThePhaseWithPawnsNeedsThreePawnsOnEachSide) {
  std::memset(pieceSquareTable, 0, sizeof pieceSquareTable);
  const char* const redPawns[] = {"a3", "e3", "i3"};
  const char* const blackPawns[] = {"a6", "i6", "e6"};
  // Red's sum with the horse on `horse` and the first pawns of each side.
  const auto redSum = [&](const char* horse, int red, int black, Side toMove) {
    test::NamedPlacement pieces = {{RK, "e0"},  {RA1, "d0"}, {RA2, "f0"}, {RR1, "a0"}, {RR2, "i0"},
                                   {RC1, "h2"}, {RH1, horse}, {BK, "e9"},  {BA1, "d9"}, {BA2, "f9"},
                                   {BR1, "a9"}, {BR2, "i9"}, {BH1, "h9"},  {BC1, "b3"}, {BC2, "h7"}};
    for (int i = 0; i < red; ++i) pieces.push_back({static_cast<PieceIndex>(RP1 + i), redPawns[i]});
    for (int i = 0; i < black; ++i) pieces.push_back({static_cast<PieceIndex>(BP1 + i), blackPawns[i]});
    test::setPosition(test::placement(pieces), toMove);
    ScoreRecord r{};
    evaluateFull(r);
    return r.redSum;
  };
  const auto horseOnB4 = [&](int red, int black, Side toMove) {
    return redSum("b4", red, black, toMove) - redSum("b0", red, black, toMove);
  };
  struct Case {
    int red, black;
    std::int32_t phaseTwoTerm;
  };
  for (const Side toMove : {Red, Black}) {
    const std::int32_t twoEach = horseOnB4(2, 2, toMove);
    for (const Case c : {Case{3, 3, 25}, Case{3, 2, 0}, Case{2, 3, 0}}) {
      EXPECT_EQ(horseOnB4(c.red, c.black, toMove) - twoEach, c.phaseTwoTerm)
          << c.red << " red pawns, " << c.black << " black pawns, " << (toMove == Red ? "red" : "black") << " to move";
    }
  }
}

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
    palaceAttackOn[Red] = redKingAttack;
    palaceAttackOn[Black] = blackKingAttack;
    palaceCalls.clear();
  }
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
