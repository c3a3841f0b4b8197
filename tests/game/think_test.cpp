#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "cc_engine/evaluation/evaluation_setup.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/search/engine_random.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/node_rules.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/game/think.h"
#include "cc_engine/search/weak_levels.h"
#include "tests/support/game_guard.h"
#include "tests/support/position_snapshot.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace cc {
namespace {

using test::mv;

bool isLegalHere(Move m) {
  if (m == 0 || m == kNoMoveChosen || !makeMove(m, checkerOfSideToMove())) return false;
  unmakeMove();
  return true;
}

// What the programs' view of the search showed at one poll, and the root move
// the engine was on then.
struct PolledView {
  std::uint32_t state, stopReason, nodes, nodeWraps, startTick, rootIndex;
  std::int32_t depth, rootCount;
  Move rootMove, engineRootMove;
};

// Counts what the driver asks of the interface; its clock moves on by `step`
// milliseconds at every reading, so that timed searches end.
class DriverHost : public test::RecordingHost {
 public:
  void pumpMessages() override {
    ++pumps;
    seenStates.push_back(searchControl.programState);
    const SearchView& v = searchView();
    views.push_back({v.state, v.stopReason, v.nodeCount, v.nodeWrapCount, v.startTick,
                     v.currentRootIndex, v.iterationDepth, v.rootMoveCount, v.currentRootMove,
                     rootMoves[currentRootIndex].move});
    if (pumps == 1 && stopAtFirstPoll) {
      searchControl.stopReason = firstPollReason;
      searchControl.abortFlag = 1;
    }
  }
  void setCursor(Cursor) override { ++cursorCalls; }
  void updateToolbars() override { ++toolbarCalls; }
  std::uint32_t tickCount() override { return ticks += step; }

  bool stopAtFirstPoll = false;
  StopReason firstPollReason = StopUserMove;
  int pumps = 0, cursorCalls = 0, toolbarCalls = 0;
  std::uint32_t step = 0;
  std::vector<ProgramState> seenStates;
  std::vector<PolledView> views;
};

class Think : public ::testing::Test {
 protected:
  void SetUp() override {
    initEngineOnce();
    learningSettings.useLearning = 0;
    learningSettings.learningEnabled = 0;
    searchSettings.exactTime = 1;
    gameFlowOptions.ponderEnabled = 0;
    ponderMove = 0;
    searchControl.nodePollStep = kDefaultNodePollStep;
    searchSettings.timeControlMode = FixedDepth;
    searchSettings.searchLevel = 3;
    gameClock = THorloge{};
    test::setStartPosition();
  }
  void TearDown() override { gamePly = 0; }
  const test::GameGuard guard_;  // fresh 1 MB tables
  DriverHost host_;
};

// 600 000 ms left on the clock of the side to move.
void clockWithTenMinutes(THorloge::Mode mode, std::int32_t pliesLeft) {
  gameClock = THorloge{};
  gameClock.mode = mode;
  gameClock.timeMs[Red] = 600000;
  gameClock.pliesLeft = pliesLeft;
}

TEST_F(Think, TimeBudgets) {
  struct Case {
    const char* name;
    ThinkMode mode;
    TimeControlMode timeControl;
    std::uint32_t ponder;
    THorloge::Mode clock;
    std::int32_t pliesLeft, gamePly;
    std::uint32_t budget;
  };
  const Case cases[] = {
      {"sudden death", ThinkComputerMove, GameTime, 0, THorloge::SuddenDeath, 0, 0, 23076},
      {"sudden death, pondering", ThinkComputerMove, GameTime, 1, THorloge::SuddenDeath, 0, 0, 38076},
      {"analysis on the clock", ThinkGameAnalysis, GameTime, 0, THorloge::SuddenDeath, 0, 0, 23076},
      {"59 plies left in the period", ThinkComputerMove, MovesPerPeriod, 0, THorloge::Periods, 59, 0, 600000 / 31},
      {"61 plies left in the period", ThinkComputerMove, MovesPerPeriod, 0, THorloge::Periods, 61, 0, 600000 / 28},
      {"one ply left in the period", ThinkComputerMove, MovesPerPeriod, 0, THorloge::Periods, 1, 0, 600000 / 2},
      {"middle game", ThinkComputerMove, GameTime, 1, THorloge::SuddenDeath, 0, 40, 600000 / 22 + 3},
      {"after the middle game", ThinkComputerMove, GameTime, 0, THorloge::SuddenDeath, 0, 61, 23076},
      {"time per move", ThinkComputerMove, TimePerMove, 0, THorloge::SuddenDeath, 0, 0, 7000},
      {"fixed depth", ThinkComputerMove, FixedDepth, 0, THorloge::SuddenDeath, 0, 0, 1000000000},
      {"pondering at fixed depth", ThinkPonder, FixedDepth, 0, THorloge::SuddenDeath, 0, 0, 1000000000},
      {"permanent analysis", ThinkPermanentAnalysis, GameTime, 0, THorloge::SuddenDeath, 0, 0, 7000},
  };
  searchSettings.msPerMove = 7000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clockWithTenMinutes(c.clock, c.pliesLeft);
    searchSettings.timeControlMode = c.timeControl;
    gameFlowOptions.ponderEnabled = c.ponder;
    gamePly = c.gamePly;
    std::int32_t level = 5;
    EXPECT_EQ(thinkTimeBudget(c.mode, level), c.budget);
    EXPECT_EQ(level, c.mode == ThinkPonder && c.timeControl == FixedDepth ? 128 : 5);
  }
}

TEST_F(Think, ALateBookMoveGivesTheLargerBudget) {
  struct Case {
    const char* name;
    std::int32_t gamePly, bookPliesBack;  // 0: no book move
    TimeControlMode timeControl;
    std::uint32_t budget;
    std::int32_t extensions;
  };
  constexpr std::uint32_t r = 600000;
  const Case cases[] = {
      {"book two plies back", 8, 2, GameTime, r / 18 + 3, 2},
      {"book six plies back", 50, 6, GameTime, r / 18 + 3, 2},
      {"book eight plies back", 40, 8, GameTime, r / 22 + 3, 0},
      {"the opponent's book move", 8, 3, GameTime, r / 40 + r / 26, 0},
      {"too early", 6, 2, GameTime, r / 40 + r / 26, 0},
      {"past the opening", 51, 2, GameTime, r / 22 + 3, 0},
      {"periods", 8, 4, MovesPerPeriod, r / 18 + 3, 2},
      {"fixed depth", 8, 2, FixedDepth, 1000000000, 0},
  };
  gameFlowOptions.ponderEnabled = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clockWithTenMinutes(c.timeControl == MovesPerPeriod ? THorloge::Periods : THorloge::SuddenDeath, 61);
    searchSettings.timeControlMode = c.timeControl;
    gamePly = c.gamePly;
    if (c.bookPliesBack) gameRecord[c.gamePly - c.bookPliesBack].byBook = 1;
    std::int32_t level = 5, extensions = -1;
    EXPECT_EQ(thinkTimeBudget(ThinkComputerMove, level, &extensions), c.budget);
    EXPECT_EQ(extensions, c.extensions);
    if (c.bookPliesBack) gameRecord[c.gamePly - c.bookPliesBack].byBook = 0;
  }
}

TEST_F(Think, FixedDepthReturnsALegalMoveAndLeavesThePosition) {
  initEvaluation();  // the search values the position with fresh tables
  const test::PositionSnapshot before = test::snapshotPosition();
  think(ThinkComputerMove, 0);
  const Move first = bestMove;
  EXPECT_TRUE(isLegalHere(first));
  EXPECT_EQ(before, test::snapshotPosition()) << test::describeDifference(before, test::snapshotPosition());
  EXPECT_EQ(searchControl.programState, StateIdle);
  EXPECT_GT(iterationCount, 0);
  ASSERT_FALSE(host_.seenStates.empty());
  EXPECT_EQ(host_.seenStates.front(), StateComputerMove);

  // The next best move: the first answer is off the list.
  think(ThinkComputerMove, first);
  EXPECT_TRUE(isLegalHere(bestMove));
  EXPECT_NE(bestMove, first);
}

// The programs see the search only through its view: a field of the view tied
// to another engine value than its name says shows here.
TEST_F(Think, TheSearchViewFollowsTheSearch) {
  host_.step = 5;
  searchControl.nodePollStep = 100;
  searchSettings.msPerMove = 7000;
  iterationLogChanged = 0;
  currentRootMove = 0;
  initEvaluation();
  think(ThinkComputerMove, 0);
  ASSERT_FALSE(host_.views.empty());
  for (const PolledView& p : host_.views) {
    EXPECT_EQ(p.state, StateComputerMove);
    EXPECT_EQ(p.stopReason, static_cast<std::uint32_t>(StopNone));
    EXPECT_GT(p.nodes, 0u);
    EXPECT_EQ(p.nodeWraps, 0u);
    EXPECT_GT(p.startTick, 0u);
    EXPECT_LT(p.startTick, host_.ticks);
    EXPECT_EQ(p.rootCount, 44) << "red's moves from the start";
    EXPECT_LT(p.rootIndex, 44u);
    EXPECT_GE(p.depth, 1);
    EXPECT_LE(p.depth, 4);
    // Zero while the root moves are first scored.
    if (p.rootMove != 0) {
      EXPECT_EQ(p.rootMove, p.engineRootMove);
    }
  }
  EXPECT_TRUE(std::any_of(host_.views.begin(), host_.views.end(), [](const PolledView& p) { return p.rootMove != 0; }));
  const SearchView& v = searchView();
  EXPECT_EQ(v.state, StateIdle);
  EXPECT_EQ(v.timeControlMode, static_cast<std::uint32_t>(FixedDepth));
  EXPECT_EQ(v.searchLevel, 3);
  EXPECT_EQ(v.msPerMove, 7000u);
  EXPECT_EQ(v.timeBudget, 1000000000u) << "no time limit at a fixed depth";
  EXPECT_NE(v.iterationLogChanged, 0u);
  ASSERT_GT(v.iterationCount, 0);
  EXPECT_EQ(v.iterationLog[v.iterationCount - 1].kind, kLogIterationEnd);
  EXPECT_EQ(v.iterationLog[v.iterationCount - 1].value, 3);
  // The line: red's move, then black's answer; at the start each side's
  // pieces stand on its own half.
  EXPECT_LE(rankOf(moveFrom(v.bestMove)), 4);
  EXPECT_GE(rankOf(moveFrom(v.bestReply)), 5);
  ASSERT_TRUE(isLegalHere(v.bestMove));
  ASSERT_TRUE(makeMove(v.bestMove, checkerOfSideToMove()));
  EXPECT_TRUE(isLegalHere(v.bestReply));
  unmakeMove();

  EXPECT_EQ(v.ponderMove, 0);
  thinkForHint();
  EXPECT_TRUE(isLegalHere(v.ponderMove)) << "the hint's move is the one pondered on";
}

TEST_F(Think, WeakLevelsChooseWithoutDeepening) {
  for (std::int32_t level : {0, -1, -2}) {
    SCOPED_TRACE(level);
    searchSettings.searchLevel = level;
    seedEngineRandom(7);
    think(ThinkComputerMove, 0);
    const Move chosen = bestMove;
    EXPECT_TRUE(isLegalHere(chosen));
    EXPECT_EQ(iterationCount, 0);
    // The same chance over the same scored list gives the same move.
    seedEngineRandom(7);
    chooseWeakMove(level);
    EXPECT_EQ(bestMove, chosen);
  }
}

TEST_F(Think, NoDeepeningStillPlaysTheBestScoredMove) {
  searchSettings.searchLevel = -3;
  think(ThinkComputerMove, 0);
  EXPECT_TRUE(isLegalHere(bestMove));
  EXPECT_EQ(bestMove, rootMoves[0].move);
}

TEST_F(Think, AStopPostedAtTheFirstPollReachesTheEnd) {
  // Early and late first polls: inside the root moves' scoring, or after it.
  for (std::uint32_t pollStep : {1u, kDefaultNodePollStep}) {
    SCOPED_TRACE(pollStep);
    searchControl.nodePollStep = pollStep;
    host_.pumps = 0;
    host_.stopAtFirstPoll = true;
    searchControl.stopReason = StopTakeBack;  // left over from an earlier search
    searchSettings.searchLevel = 6;
    think(ThinkComputerMove, 0);
    EXPECT_EQ(searchControl.stopReason, static_cast<std::uint32_t>(StopUserMove));
    EXPECT_EQ(searchControl.abortFlag, 1u);
    // The first iteration stops before any line: its end is all the log holds.
    ASSERT_EQ(iterationCount, 1);
    EXPECT_EQ(iterationLog[0].kind, kLogIterationEnd);
    EXPECT_EQ(iterationLog[0].value, 1);
    EXPECT_TRUE(isLegalHere(bestMove));  // still a move, not a lost game
    EXPECT_EQ(searchControl.programState, StateIdle);
  }
}

// Switching pondering off, or stopping an analysis, stops the search with no
// reason: that stop counts even when it comes while the root moves are first
// scored.
TEST_F(Think, AStopWithoutAReasonDuringTheFirstScoringEndsTheSearch) {
  searchControl.nodePollStep = 1;
  host_.stopAtFirstPoll = true;
  host_.firstPollReason = StopNone;
  searchSettings.searchLevel = 6;
  think(ThinkComputerMove, 0);
  // The first iteration stops at once: its end is all the log holds.
  ASSERT_EQ(iterationCount, 1);
  EXPECT_EQ(iterationLog[0].kind, kLogIterationEnd);
  EXPECT_EQ(iterationLog[0].value, 1);
  EXPECT_TRUE(isLegalHere(bestMove));
  EXPECT_EQ(searchControl.programState, StateIdle);
}

TEST_F(Think, PonderWithoutAMoveChangesNothing) {
  nodeCount = 12345;
  ponderMove = 0;
  think(ThinkPonder, 0);
  EXPECT_EQ(searchControl.programState, StateIdle);
  EXPECT_EQ(nodeCount, 12345u);
  EXPECT_EQ(host_.cursorCalls + host_.toolbarCalls + host_.pumps, 0);
}

TEST_F(Think, HintFindsTheMateAndRestoresTheGame) {
  test::setPosition({{1, "d0"}, {8, "a8"}, {9, "b0"}, {17, "e9"}}, Red);
  host_.step = 50;
  searchSettings.timeControlMode = GameTime;
  initEvaluation();  // the hint values the position with fresh tables
  const test::PositionSnapshot before = test::snapshotPosition();
  thinkForHint();
  // Two chariot moves mate at once; either leaves black without a move.
  ASSERT_TRUE(makeMove(ponderMove, checkerOfSideToMove()));
  buildRootMoves(0);
  EXPECT_FALSE(hasLegalRootMove()) << test::moveText(ponderMove);
  unmakeMove();
  EXPECT_EQ(searchControl.programState, StateIdle);
  EXPECT_EQ(searchSettings.timeControlMode, static_cast<std::uint32_t>(GameTime));
  EXPECT_EQ(before, test::snapshotPosition()) << test::describeDifference(before, test::snapshotPosition());
}

TEST_F(Think, HintRunsInItsOwnStateAndOnlyWhenIdle) {
  host_.step = 50;
  searchControl.nodePollStep = 100;
  thinkForHint();
  EXPECT_TRUE(isLegalHere(ponderMove));
  ASSERT_FALSE(host_.seenStates.empty());
  for (ProgramState s : host_.seenStates) EXPECT_EQ(s, StateHint);

  ponderMove = 0;
  searchControl.programState = StatePonder;
  thinkForHint();
  EXPECT_EQ(ponderMove, 0);
}

}  // namespace
}  // namespace cc
