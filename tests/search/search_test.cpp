#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/node_rules.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/repetition.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/search/tree_search.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"
#include "tests/support/search_guard.h"

namespace cc {
namespace {

using test::mv;
using test::moveText;
using test::NamedPlacement;

// A headless search as the program runs it at a fixed depth: no clock (the
// test host's ticks stand still), no learning, a small cleared table.
class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    learningSettings.useLearning = 0;
    searchSettings.exactTime = 1;
    searchControl.nodePollStep = kDefaultNodePollStep;
    contemptRed = contemptBlack = 0;
    // The expected values hold without the palace evaluators; a think run
    // earlier in the same process installs them.
    std::fill(std::begin(kingSquareEvaluators), std::end(kingSquareEvaluators),
              KingSquareEvaluator{});
  }

  // Deepens to `level` and returns the score; bestMove holds the move.
  std::int32_t searchTo(std::int32_t level) {
    searchControl.programState = StateComputerMove;
    searchSettings.timeControlMode = FixedDepth;
    searchSettings.searchLevel = level;
    timeExtensionCount = 0;
    const Evaluator levelEvaluator = evaluator;
    if (evaluationOverride_ != nullptr) evaluator = evaluationOverride_;
    prepareSearch(0);
    iterativeDeepening(level);
    evaluator = levelEvaluator;
    searchControl.programState = StateIdle;
    return lastSearchScore;
  }

  bool legalAtRoot(Move m) {
    if (m == 0 || m == kNoMoveChosen || !makeMove(m, 0)) return false;
    unmakeMove();
    return true;
  }

  const test::SearchGuard guard_;  // fresh 1 MB tables
  test::RecordingHost host_;
  Evaluator evaluationOverride_ = nullptr;  // replaces the level's evaluator when set
};

struct MateCase {
  const char* name;
  NamedPlacement red;  // red to move; black plays the colour twin
  std::int32_t score;
};

// Kings never face each other on an open file. The red king on d0 also keeps
// the black king off the d-file.
const MateCase kMates[] = {
    // Rb0-b9 mates: rank 8 is the a8 chariot's.
    {"MateInOne", {{1, "d0"}, {8, "a8"}, {9, "b0"}, {17, "e9"}}, 3199999},
    // No single move covers e8, f8 and f9; a chariot to rank 8 then one to
    // rank 9 does.
    {"MateInTwo", {{1, "d0"}, {8, "a0"}, {9, "b0"}, {17, "e9"}}, 3199997},
    {"MateInThree", {{1, "e0"}, {8, "d0"}, {12, "e7"}, {17, "e9"}, {18, "d9"}, {19, "f9"}}, 3199995},
};

// Every material here has an endgame verdict that scores each node as a won
// ending; with it the deepening can meet a longer mate first, and a found mate
// ends the deepening. Mate distances are the search's own, so they are checked
// with the evaluation that knows no endgames (the knowledge's own run follows).
std::int32_t evaluateWithoutEndgames(ScoreRecord& record) {
  return evaluateFullWith(record, [] { return EndgameEvaluator{nullptr}; });
}

class Mates : public Search, public ::testing::WithParamInterface<std::tuple<MateCase, Side>> {
 protected:
  void SetUp() override {
    Search::SetUp();
    evaluationOverride_ = evaluateWithoutEndgames;
  }
};

TEST_P(Mates, AreFoundWithTheirDistanceAndEndTheDeepening) {
  const auto& [c, side] = GetParam();
  test::setPositionFor(side, test::placement(c.red));
  EXPECT_EQ(searchTo(10), c.score);
  EXPECT_TRUE(legalAtRoot(bestMove)) << moveText(bestMove);
  // The deepening goes on until an iteration is deeper than the mate's 2n - 1
  // plies, so that no shorter mate is left to find, and stops there.
  EXPECT_EQ(iterationDepth, MATE_SCORE - c.score + 1);
  ASSERT_GT(iterationCount, 0);
  EXPECT_EQ(iterationLog[iterationCount - 1].kind, kLogIterationEnd);
  EXPECT_EQ(iterationLog[iterationCount - 1].value, iterationDepth);
  EXPECT_EQ(test::snapshotPosition(), [&] {
    test::setPositionFor(side, test::placement(c.red));
    return test::snapshotPosition();
  }());
}

// Red mates in five (h6f7 first) but the first iterations prove only a mate
// in six: the deepening goes on and reports the shorter one. The colour twin
// has black mate the same way. The position is valued as the program values
// it, palace terms included.
TEST_F(Search, AMateFoundEarlyIsShortenedByDeeperIterations) {
  const NamedPlacement red = {{1, "e0"},  {2, "f0"},  {5, "g0"},  {4, "g4"},  {13, "a4"},
                              {12, "f5"}, {8, "e6"},  {6, "h6"},  {17, "f9"}, {18, "d9"},
                              {19, "f7"}, {28, "a6"}, {29, "i6"}, {24, "i1"}, {26, "a0"}};
  for (Side side : {Red, Black}) {
    SCOPED_TRACE(side == Red ? "red" : "black");
    clearHashTables();
    test::setPositionFor(side, test::placement(red));
    initEvaluation();  // the tables and palace terms this position is valued with
    EXPECT_EQ(searchTo(12), MATE_SCORE - 9);
    EXPECT_EQ(test::moveTextInRedTerms(bestMove, side), "h6f7");
    // An earlier iteration had logged the mate in six.
    EXPECT_TRUE(std::any_of(iterationLog, iterationLog + iterationCount,
                            [](const IterationRecord& r) { return r.kind == MATE_SCORE - 11; }));
  }
}

// Horse, elephant and pawn against a pawn, the stronger side black: the ninth
// iteration proves a mate in eight (fifteen plies), the tenth comes back with
// a mate in ten only. The shorter mate stays the answer, with
// its line, and the log ends on it so that the shown line is the one played.
TEST_F(Search, AShorterMateOfAnEarlierIterationOutlivesALongerOneFoundDeeper) {
  const NamedPlacement red = {{1, "e1"}, {5, "g4"}, {6, "e4"}, {15, "c8"}, {17, "e8"}, {32, "i5"}};
  test::setPositionFor(Black, test::placement(red));
  initEvaluation();  // the tables this position is valued with
  EXPECT_EQ(searchTo(10), MATE_SCORE - 15);
  ASSERT_GT(iterationCount, 1);

  const IterationRecord* tenth = nullptr;  // the tenth iteration's last line
  const IterationRecord* ninth = nullptr;
  for (const IterationRecord& r : std::span(iterationLog, static_cast<std::size_t>(iterationCount - 1))) {
    if (r.kind >= kLogFailHigh) continue;
    if (r.value == 9) ninth = &r;
    if (r.value == 10) tenth = &r;
  }
  ASSERT_NE(ninth, nullptr);
  ASSERT_NE(tenth, nullptr);
  EXPECT_EQ(ninth->kind, MATE_SCORE - 15);
  EXPECT_EQ(tenth->kind, MATE_SCORE - 19) << "the deeper iteration found the shorter mate itself";

  const IterationRecord& last = iterationLog[iterationCount - 1];
  EXPECT_EQ(last.kind, MATE_SCORE - 15);
  EXPECT_EQ(last.value, 9);
  ASSERT_GT(last.pvLength, 0);
  EXPECT_EQ(std::vector<Move>(last.pv, last.pv + last.pvLength), std::vector<Move>(ninth->pv, ninth->pv + ninth->pvLength));
  EXPECT_EQ(bestMove, ninth->pv[0]);
  EXPECT_EQ(pvLength[0], ninth->pvLength);
}

// With the endgame knowledge the level chooses, the mate is still found.
class MatesWithEndgameKnowledge : public Search, public ::testing::WithParamInterface<std::tuple<MateCase, Side>> {};

TEST_P(MatesWithEndgameKnowledge, AreStillFound) {
  const auto& [c, side] = GetParam();
  test::setPositionFor(side, test::placement(c.red));
  EXPECT_GT(searchTo(10), kMateBound);
  EXPECT_TRUE(legalAtRoot(bestMove)) << moveText(bestMove);
}

INSTANTIATE_TEST_SUITE_P(BothColours, MatesWithEndgameKnowledge,
                         ::testing::Combine(::testing::ValuesIn(kMates), ::testing::Values(Red, Black)),
                         [](const auto& instance) {
                           return std::string(std::get<0>(instance.param).name) +
                                  (std::get<1>(instance.param) == Red ? "Red" : "Black");
                         });

INSTANTIATE_TEST_SUITE_P(BothColours, Mates, ::testing::Combine(::testing::ValuesIn(kMates), ::testing::Values(Red, Black)),
                         [](const auto& instance) {
                           return std::string(std::get<0>(instance.param).name) +
                                  (std::get<1>(instance.param) == Red ? "Red" : "Black");
                         });

// Black to move: d8 lies on the a8 chariot's rank and e9 would face the red
// king. A side that cannot move loses, stalemated as well as mated.
const NamedPlacement kStalemate = {{1, "e0"}, {8, "a8"}, {9, "i0"}, {17, "d9"}};

TEST_F(Search, ASideWithoutALegalMoveLoses) {
  test::setPosition(test::placement(kStalemate), Black);
  EXPECT_EQ(alphaBeta(-MATE_SCORE, MATE_SCORE, 3 * kOnePly, 1), -MATE_SCORE);
  EXPECT_EQ(quiesce(-MATE_SCORE, MATE_SCORE), -MATE_SCORE);
  // Standing pat above beta is no escape when there is no move at all (the
  // table's bound from above would end the node first).
  clearHashTables();
  EXPECT_EQ(quiesce(-10000, -5000), -MATE_SCORE);

  EXPECT_EQ(searchTo(4), -MATE_SCORE);
  EXPECT_EQ(bestMove, 0u);
  EXPECT_EQ(iterationDepth, 1);
}

TEST_F(Search, TheLastPlyReturnsTheStaticValue) {
  test::setStartPosition();
  ASSERT_TRUE(makeMove(mv("h2e2"), 0));
  const int saved = searchPly;
  searchPly = kMaxSearchPly;
  ScoreRecord scratch;
  const std::int32_t e = evaluator(scratch);
  const std::uint32_t nodes = nodeCount;
  EXPECT_EQ(quiesce(-MATE_SCORE, MATE_SCORE), e);
  EXPECT_EQ(alphaBeta(-MATE_SCORE, MATE_SCORE, 5 * kOnePly, 1), evaluateMaterial(scratch));
  EXPECT_EQ(nodeCount, nodes + 2);  // no move searched
  searchPly = saved;
  unmakeMove();
}

// Plays the moves as game moves, so that the search starts behind them.
void playGame(const NamedPlacement& pieces, Side toMove, std::initializer_list<const char*> line) {
  test::setPosition(test::placement(pieces), toMove);
  for (const char* text : line) {
    ASSERT_EQ(makeMove(mv(text), inCheck(sideToMove)), 1) << text;
    ++gamePly;
    gameLength = gamePly;
    plyRecordBase = gameRecord + gamePly;
    searchPly = 0;
  }
}

TEST_F(Search, ARepetitionIsScoredByTheAdjudication) {
  contemptRed = 30;
  contemptBlack = 20;
  struct Case {
    NamedPlacement pieces;
    Side toMove;
    std::initializer_list<const char*> line;
  };
  const Case cases[] = {
      // Chariots shuffling: a draw at the opponent's contempt.
      {{{1, "e0"}, {17, "d9"}, {8, "a0"}, {24, "i9"}}, Red, {"a0a1", "i9i8", "a1a0", "i8i9"}},
      // The red chariot checks on every turn: black, checked, wins.
      {{{1, "d0"}, {17, "e9"}, {8, "a9"}}, Black, {"e9e8", "a9a8", "e8e9", "a8a9", "e9e8", "a9a8"}},
      // One move on, the checking side to move: it loses.
      {{{1, "d0"}, {17, "e9"}, {8, "a9"}}, Black, {"e9e8", "a9a8", "e8e9", "a8a9", "e9e8", "a9a8", "e8e9"}},
  };
  for (const Case& c : cases) {
    playGame(c.pieces, c.toMove, c.line);
    std::int32_t expected = 0;
    ASSERT_EQ(judgeRepetition(3, gamePly - 1, inCheck(sideToMove), expected), 1);
    EXPECT_EQ(alphaBeta(-MATE_SCORE, MATE_SCORE, 4 * kOnePly, 1), expected) << c.line.size();
    EXPECT_EQ(quiesce(-MATE_SCORE, MATE_SCORE), expected) << c.line.size();
  }
}

// A pass (the null move of the search) two plies into the last four moves
// rules out only the cycle of two moves a side that would start at it: the
// longer cycles behind it are still looked for, each on its own conditions.
// Red, a horse up, would never settle for the draw the search finds. A cycle
// whose first position the pass made is no repetition: the node goes on.
TEST_F(Search, ACycleBehindAPassIsStillARepetition) {
  contemptRed = 30;
  contemptBlack = 20;
  struct Row {
    const char* what;
    std::vector<const char*> line;  // null: black passes
    int plies;                      // the cycle's length
    bool repeats = true;
  } rows[] = {
      {"three moves a side, judged", {"i8i9", "a0a1", nullptr, "a1a2", "i9i8", "a2a0", "i8i9"}, 6},
      {"five moves a side, a plain draw",
       {"i8i9", "a0a1", "i9i8", "a1a2", "i8i7", "a2a3", nullptr, "a3a4", "i7i8", "a4a0", "i8i9"}, 10},
      {"three moves a side right after the pass", {nullptr, "a0a1", "i8i9", "a1a2", "i9i7", "a2a0", "i7i8"}, 6,
       false},
  };
  for (const Row& row : rows) {
    // The kings' shuffle first, so that enough quiet moves precede the cycle.
    playGame({{1, "e0"}, {6, "h0"}, {8, "a0"}, {17, "d9"}, {24, "i8"}}, Black, {"d9d8", "e0e1", "d8d9", "e1e0"});
    for (const char* text : row.line) {
      if (text == nullptr) {
        makeNullMove();
        continue;
      }
      ASSERT_EQ(makeMove(mv(text), inCheck(sideToMove)), 1) << row.what << " " << text;
    }
    const int last = gamePly + searchPly - 1;
    ASSERT_EQ(gameRecord[last - row.plies + 1].key.hashLo, positionKey.hashLo) << row.what;
    std::int32_t ended = 0;
    EXPECT_EQ(repetitionEndsNode(0, ended), row.repeats ? 1 : 0) << row.what;
    if (row.repeats) {
      std::int32_t expected = 0;
      if (row.plies > 8 || judgeRepetition(row.plies + 1, last, 0, expected) == 0) expected = 0;
      EXPECT_EQ(ended, expected) << row.what;
      EXPECT_EQ(alphaBeta(-MATE_SCORE, MATE_SCORE, 2 * kOnePly, 1), expected) << row.what;
    }
    while (searchPly > 0) {
      if (plyRecordBase[searchPly - 1].move == 0) {
        --searchPly;
        sideToMove ^= 1;
      } else {
        unmakeMove();
      }
    }
  }
}

TEST_F(Search, APerpetualCheckOverNineTurnsLosesForTheChecker) {
  // Sixteen quiet moves, every black move made in check by the same chariot.
  playGame({{1, "d0"}, {17, "e9"}, {8, "a9"}}, Black,
           {"e9e8", "a9a8", "e8e9", "a8a9", "e9e8", "a9a8", "e8e9", "a8a9", "e9e8", "a9a8", "e8e9", "a8a9", "e9e8",
            "a9a8", "e8e9", "a8a9"});
  ASSERT_EQ(quietMoveCount, 16);
  EXPECT_EQ(alphaBeta(-MATE_SCORE, MATE_SCORE, 2 * kOnePly, 1), MATE_SCORE);
}

TEST_F(Search, FixedDepthSearchesRepeatExactly) {
  const NamedPlacement middlegame = {
      {1, "e0"},  {2, "d0"},  {3, "f0"},  {4, "c0"},  {5, "g0"},  {6, "c2"},  {8, "a0"},  {10, "e2"},
      {12, "a3"}, {13, "c4"}, {14, "e3"}, {16, "i3"}, {17, "e9"}, {18, "d9"}, {19, "f9"}, {20, "c9"},
      {21, "g9"}, {22, "c7"}, {23, "g7"}, {24, "i9"}, {26, "b7"}, {28, "a6"}, {29, "c6"}, {30, "e6"},
      {31, "g6"}};
  for (Side side : {Red, Black}) {
    std::int32_t score[2];
    Move move[2];
    std::uint32_t nodes[2];
    for (int run = 0; run < 2; ++run) {
      test::setPosition(test::placement(middlegame), side);
      clearHashTables();
      score[run] = searchTo(4);
      move[run] = bestMove;
      nodes[run] = nodeCount;
    }
    EXPECT_EQ(score[0], score[1]);
    EXPECT_EQ(move[0], move[1]);
    EXPECT_EQ(nodes[0], nodes[1]);
    EXPECT_TRUE(legalAtRoot(move[0]));
  }
}

TEST_F(Search, TheSearchLeavesThePositionAsItFoundIt) {
  for (Side side : {Red, Black}) {
    test::setStartPosition();
    sideToMove = side;
    const test::PositionSnapshot before = test::snapshotPosition();
    searchTo(3);
    EXPECT_EQ(test::snapshotPosition(), before) << test::describeDifference(before, test::snapshotPosition());
  }
}

// A host whose message pump stops the search, as a user command would.
class StoppingHost : public test::RecordingHost {
 public:
  void pumpMessages() override {
    if (!armed || ++pumps != stopAt) return;
    searchControl.stopReason = StopPlayNow;
    searchControl.abortFlag = 1;
    nodesAtStop = nodeCount;
  }
  bool armed = false;
  int pumps = 0;
  int stopAt = 0;
  std::uint32_t nodesAtStop = 0;
};

// A deep search from the start position that the host's pump stops at its
// 40th call.
void searchUntilThePumpStops(StoppingHost& stopper) {
  searchControl.programState = StateComputerMove;
  searchSettings.timeControlMode = TimePerMove;
  searchSettings.msPerMove = moveTimeLimit = 1000000;
  searchSettings.searchLevel = 127;
  searchControl.nodePollStep = 64;
  prepareSearch(0);
  stopper.armed = true;
  stopper.stopAt = 40;
  iterativeDeepening(searchSettings.searchLevel);
}

TEST_F(Search, AStopFromTheMessagePumpEndsTheSearchWithTheBestMoveSoFar) {
  StoppingHost stopper;
  test::setStartPosition();
  const test::PositionSnapshot before = test::snapshotPosition();
  searchUntilThePumpStops(stopper);
  ASSERT_EQ(stopper.pumps, stopper.stopAt);
  EXPECT_EQ(searchControl.stopReason, StopPlayNow);
  EXPECT_LE(nodeCount - stopper.nodesAtStop, searchControl.nodePollStep);
  EXPECT_TRUE(legalAtRoot(bestMove)) << moveText(bestMove);
  EXPECT_EQ(test::snapshotPosition(), before);
}

// The iteration a stop cuts short still ends in the log, with its depth, and
// its line still seeds the pickers.
TEST_F(Search, AStoppedIterationIsLoggedAndSeedsThePickers) {
  StoppingHost stopper;
  test::setStartPosition();
  searchUntilThePumpStops(stopper);
  ASSERT_EQ(stopper.pumps, stopper.stopAt);
  ASSERT_GT(iterationCount, 0);
  const IterationRecord& last = iterationLog[iterationCount - 1];
  EXPECT_EQ(last.kind, kLogIterationEnd);
  EXPECT_EQ(last.value, iterationDepth);
  for (int i = 0; i < kSearchPlies; ++i)
    EXPECT_EQ(movePicker[i].pvMove, i < pvLength[0] ? pvTable[0][i] : 0u) << i;
}

// The leaders of the last logged lines first, then by depth, score and
// exchange value (each with 25 for a move that gives no check); entries that
// tie keep the order they had. The list starts in descending move value, so
// that no order by move value could pass for it.
TEST_F(Search, RootMovesOrderByDepthScoreAndExchangeAndTiesKeepTheirOrder) {
  test::setStartPosition();
  prepareSearch(0);
  iterationCount = 0;
  std::sort(rootMoves, rootMoves + rootMoveCount,
            [](const RootMove& a, const RootMove& b) { return a.move > b.move; });
  for (int i = 0; i < rootMoveCount; ++i) {
    rootMoves[i].scoreDepth = 1;
    rootMoves[i].score = 0;
    rootMoves[i].seeValue = 0;
    rootMoves[i].givesNoCheck = 1;
  }
  const int n = rootMoveCount;
  rootMoves[n - 1].score = 10;       // a better score leads
  rootMoves[n - 2].scoreDepth = 2;   // a deeper one leads it
  rootMoves[n - 3].seeValue = 30;    // a better exchange follows the better score
  rootMoves[n - 4].givesNoCheck = 0;  // a check: a score of 20 stays below
  rootMoves[n - 4].score = 20;        // the others' 0 + 25, so it comes last
  // The newest logged line's first move goes first of all, swapped to the
  // front.
  const Move logged = rootMoves[3].move;
  std::vector<Move> rest;
  for (int i = 0; i < n; ++i) rest.push_back(rootMoves[i].move);
  std::swap(rest[0], rest[3]);
  const Move deeper = rootMoves[n - 2].move, better = rootMoves[n - 1].move,
             exchange = rootMoves[n - 3].move, checking = rootMoves[n - 4].move;
  std::erase_if(rest, [&](Move m) { return m == logged || m == deeper || m == better || m == exchange || m == checking; });
  std::vector<Move> expected = {logged, deeper, better, exchange};
  expected.insert(expected.end(), rest.begin(), rest.end());
  expected.push_back(checking);

  pvTable[0][0] = logged;
  pvLength[0] = 1;
  logIteration(120, 1);
  orderRootMoves();
  std::vector<Move> order;
  for (int i = 0; i < n; ++i) order.push_back(rootMoves[i].move);
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace cc
