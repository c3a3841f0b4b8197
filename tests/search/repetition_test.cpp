#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/repetition.h"
#include "tests/support/evaluation_tables_guard.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"

namespace cc {
namespace {

using test::mv;
using test::NamedPlacement;

// The draw scores differ by side so that a test sees whose contempt counts.
constexpr std::int32_t kContemptRed = 30, kContemptBlack = 20;

enum class Expect { Draw, Win, Loss, TwoCheckWin, TwoCheckLoss, Undecided };

// The rule's score for the side to move at search ply `ply`.
std::int32_t ruleScore(Expect e, std::int32_t ply) {
  switch (e) {
    case Expect::Draw: return sideToMove == Red ? -kContemptBlack : -kContemptRed;
    case Expect::Win: return 3199999 - ply;          // also four checks in a row, n = 3
    case Expect::Loss: return ply - 3199999;
    case Expect::TwoCheckWin: return 3 - ply + 3199992;  // n = 3
    case Expect::TwoCheckLoss: return ply - 3199995;
    case Expect::Undecided: return 0;
  }
  return 0;
}

// Plays the line from the placement. As a search line every move raises
// searchPly; as game moves every move raises gamePly and the search starts
// behind them at ply 0, so the rules unmake into the game's own records.
void play(const NamedPlacement& pieces, Side toMove, const std::vector<const char*>& line, bool asGame) {
  test::setPosition(test::placement(pieces), toMove);
  contemptRed = kContemptRed;
  contemptBlack = kContemptBlack;
  for (const char* text : line) {
    ASSERT_EQ(makeMove(mv(text), inCheck(sideToMove)), 1) << text;
    if (asGame) {
      ++gamePly;
      gameLength = gamePly;
      plyRecordBase = gameRecord + gamePly;
      searchPly = 0;
    }
  }
}

struct Cycle {
  const char* name;
  NamedPlacement pieces;
  Side toMove;
  std::vector<const char*> line;
  Expect expect;
};

// Kings: red d0 (or f0), black e9 or d9; never on one open file.
const std::vector<Cycle> kCycles = {
    {"ShufflingChariotsDraw",
     {{1, "e0"}, {17, "d9"}, {8, "a0"}, {24, "i9"}},
     Red,
     {"a0a1", "i9i8", "a1a0", "i8i9"},
     Expect::Draw},
    // The red chariot checks on every turn; black, in check, is judged.
    {"FourChecksInARowWinForTheCheckedSide",
     {{1, "d0"}, {17, "e9"}, {8, "a9"}},
     Black,
     {"e9e8", "a9a8", "e8e9", "a8a9", "e9e8", "a9a8"},
     Expect::Win},
    {"TwoChecksWinLessForTheCheckedSide",
     {{1, "d0"}, {17, "e8"}, {8, "a7"}},
     Black,
     {"e8e9", "a7a9", "e9e8", "a9a8", "e8e9", "a8a9"},
     Expect::TwoCheckWin},
    // The same lines one move on, judged for the checking side.
    {"FourChecksInARowLossForTheChecker",
     {{1, "d0"}, {17, "e9"}, {8, "a9"}},
     Black,
     {"e9e8", "a9a8", "e8e9", "a8a9", "e9e8", "a9a8", "e8e9"},
     Expect::Loss},
    {"TwoChecksLossForTheChecker",
     {{1, "d0"}, {17, "e8"}, {8, "a7"}},
     Black,
     {"e8e9", "a7a9", "e9e8", "a9a8", "e8e9", "a8a9", "e9e8"},
     Expect::TwoCheckLoss},
    // A check that is not a flight from an attack is a draw. When the
    // checking chariot leaves a square the black horse b7 attacks, the chase
    // rules judge it: a king is no chased piece, a draw again.
    {"CheckWithoutFlightDraws",
     {{1, "d0"}, {17, "e8"}, {8, "a7"}},
     Black,
     {"e8e9", "a7a9", "e9e8", "a9a8"},
     Expect::Draw},
    {"CheckFromAnAttackedSquareGoesToTheChaseRules",
     {{1, "d0"}, {17, "e8"}, {8, "a7"}, {22, "b7"}},
     Black,
     {"e8e9", "a7a9", "e9e8", "a9a8"},
     Expect::Draw},
    // Red's cannon c3 blocks the black chariot's check and screens its own
    // cannon d0 onto the black king; black's advisor blocks in turn.
    {"MutualChecksDrawForTheSideInCheck",
     {{1, "e1"}, {17, "d9"}, {10, "d0"}, {6, "c3"}, {24, "a5"}, {18, "e8"}},
     Black,
     {"a5a1", "c3d1"},
     Expect::Draw},
    {"MutualChecksDrawForTheSideNotInCheck",
     {{1, "e1"}, {17, "d9"}, {10, "d0"}, {6, "c3"}, {24, "a5"}, {18, "e8"}},
     Black,
     {"a5a1", "c3d1", "e8d7"},
     Expect::Draw},
    // The black chariot follows the red horse between b0 and c2.
    {"ChaseOfAnUnprotectedHorseWinsForTheChased",
     {{1, "d0"}, {17, "e9"}, {6, "b0"}, {24, "b5"}},
     Red,
     {"b0c2", "b5c5", "c2b0", "c5b5"},
     Expect::Win},
    {"ChaseOfAnUnprotectedHorseLosesForTheChaser",
     {{1, "d0"}, {17, "e9"}, {6, "b0"}, {24, "b5"}},
     Red,
     {"b0c2", "b5c5", "c2b0", "c5b5", "b0c2"},
     Expect::Loss},
    {"ChaseOfAProtectedHorseDraws",
     {{1, "d0"}, {17, "e9"}, {6, "b0"}, {24, "b5"}, {9, "a0"}},
     Red,
     {"b0c2", "b5c5", "c2b0", "c5b5"},
     Expect::Draw},
    {"ChaseOfAHorseProtectedWhereItFledDrawsForTheChaser",
     {{1, "d0"}, {17, "e9"}, {6, "b0"}, {24, "b5"}, {7, "a1"}},
     Red,
     {"b0c2", "b5c5", "c2b0", "c5b5", "b0c2"},
     Expect::Draw},
    // A chariot chased by a horse wins even when it is protected (a0).
    {"ChariotChasedByAHorseWins",
     {{1, "d0"}, {17, "e9"}, {8, "a5"}, {22, "c6"}},
     Red,
     {"a5a6", "c6b8", "a6a5", "b8c6"},
     Expect::Win},
    {"ProtectedChariotChasedByAHorseStillWins",
     {{1, "d0"}, {17, "e9"}, {8, "a5"}, {22, "c6"}, {9, "a0"}},
     Red,
     {"a5a6", "c6b8", "a6a5", "b8c6"},
     Expect::Win},
    // The same chase of a cannon by a chariot wins, by a pawn draws; a
    // chariot that can take its chaser back is no chased piece.
    {"CannonChasedByAChariotWins",
     {{1, "f0"}, {17, "e9"}, {10, "c3"}, {24, "c4"}},
     Red,
     {"c3d3", "c4d4", "d3c3", "d4c4"},
     Expect::Win},
    {"PawnIsNeverAChaser",
     {{1, "f0"}, {17, "e9"}, {10, "c3"}, {28, "c4"}},
     Red,
     {"c3d3", "c4d4", "d3c3", "d4c4"},
     Expect::Draw},
    {"MutualAttackOfChariotsDraws",
     {{1, "f0"}, {17, "e9"}, {8, "c3"}, {24, "c4"}},
     Red,
     {"c3d3", "c4d4", "d3c3", "d4c4"},
     Expect::Draw},
    // A red chariot held on the d-file by a cannon (its horse on d2 the last
    // screen) flees along it from the black chariot that follows it. Black,
    // chasing a chariot with a chariot, is let off with a draw; red, in the
    // colour twin, loses.
    {"BlackChariotChasingAPinnedChariotDraws",
     {{1, "d0"}, {17, "f9"}, {8, "d6"}, {6, "d2"}, {26, "d8"}, {24, "a6"}},
     Red,
     {"d6d5", "a6a5", "d5d6", "a5a6", "d6d5"},
     Expect::Draw},
    {"RedChariotChasingAPinnedChariotLoses",
     {{1, "f0"}, {17, "d9"}, {24, "d3"}, {22, "d7"}, {10, "d1"}, {8, "a3"}},
     Black,
     {"d3d4", "a3a4", "d4d3", "a4a3", "d3d4"},
     Expect::Loss},
    // The chariot that attacks the cannon did not come from where it went
    // two plies before, and the line is too short to look eight plies back.
    {"AttackWithoutAFollowedLineIsUndecided",
     {{1, "f0"}, {17, "e9"}, {10, "d3"}, {24, "e4"}, {19, "f9"}},
     Red,
     {"d3c3", "f9e8", "c3d3", "e4d4"},
     Expect::Undecided},
    // Our own last check, after two plies without one, decides nothing.
    {"SingleCheckIsUndecided",
     {{1, "d0"}, {17, "e8"}, {8, "a7"}},
     Black,
     {"e8e9", "a7a9", "e9e8"},
     Expect::Undecided},
};

void PrintTo(const Cycle& c, std::ostream* os) { *os << c.name; }

// The cases set both contempts.
class Repetition : public ::testing::TestWithParam<std::tuple<Cycle, bool>> {
  const test::EvaluationTablesGuard guard_;
};

TEST_P(Repetition, VerdictOnAHandBuiltLine) {
  const auto& [c, asGame] = GetParam();
  play(c.pieces, c.toMove, c.line, asGame);
  const int i = gamePly + searchPly - 1;
  const std::int32_t ply = searchPly;
  const PieceIndex checker = inCheck(sideToMove);
  const test::PositionSnapshot before = test::snapshotPositionAndRecords();

  std::int32_t raw = 12345, clamped = 12345;
  const int decided = repetitionRuleScore(3, i, checker, raw);
  EXPECT_EQ(test::snapshotPositionAndRecords(), before)
      << test::describeDifference(before, test::snapshotPositionAndRecords());
  ASSERT_EQ(judgeRepetition(3, i, checker, clamped), decided);
  EXPECT_EQ(test::snapshotPositionAndRecords(), before);
  EXPECT_EQ(searchPly, ply);

  if (c.expect == Expect::Undecided) {
    EXPECT_EQ(decided, 0);
    EXPECT_EQ(clamped, 12345);
    return;
  }
  ASSERT_EQ(decided, 1);
  EXPECT_EQ(raw, ruleScore(c.expect, ply));
  // A repetition is never scored as a mate.
  EXPECT_FALSE(isMateScore(clamped));
  EXPECT_EQ(clamped, std::clamp(raw, -kMateBound, kMateBound));
}

INSTANTIATE_TEST_SUITE_P(Cycles, Repetition, ::testing::Combine(::testing::ValuesIn(kCycles), ::testing::Bool()),
                         [](const auto& instance) {
                           return std::string(std::get<0>(instance.param).name) +
                                  (std::get<1>(instance.param) ? "_GameMoves" : "_SearchLine");
                         });

class RepetitionScore : public ::testing::Test {
  const test::EvaluationTablesGuard guard_;
};

TEST_F(RepetitionScore, WinsAndLossesStopAtTheMateBound) {
  play({{1, "d0"}, {17, "e9"}, {6, "b0"}, {24, "b5"}}, Red, {"b0c2", "b5c5", "c2b0", "c5b5"}, false);
  std::int32_t s = 0;
  ASSERT_EQ(judgeRepetition(3, 3, 0, s), 1);
  EXPECT_EQ(s, kMateBound);
  ASSERT_EQ(makeMove(mv("b0c2"), 0), 1);
  ASSERT_EQ(judgeRepetition(3, 4, 0, s), 1);
  EXPECT_EQ(s, -kMateBound);
}

TEST_F(RepetitionScore, ACallForAnotherPlyThanTheCurrentOneDecidesNothing) {
  play({{1, "d0"}, {17, "e9"}, {6, "b0"}, {24, "b5"}}, Red, {"b0c2", "b5c5", "c2b0", "c5b5"}, false);
  std::int32_t s = 7;
  EXPECT_EQ(judgeRepetition(3, 2, 0, s), 0);
  EXPECT_EQ(judgeRepetition(3, 0, 0, s), 0);
  EXPECT_EQ(s, 7);
}

}  // namespace
}  // namespace cc
