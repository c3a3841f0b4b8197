/*
 * Drives checkTime and countNode with a host whose clock the tests set by hand, so no real time
 * passes. A test sets the time control, depth and ticks in the engine's globals, calls one of the
 * two functions, then reads the abort flag, the clock or the number of message pumps. Because
 * these globals outlive a test, SetUp puts the ones the polls depend on back to known values
 * first. The node tests show when countNode leads to a poll, and the others what a poll does.
 */
#include <gtest/gtest.h>

#include <functional>

#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/time_poll.h"
#include "tests/support/recording_host.h"
#include "tests/support/search_guard.h"

namespace cc {
namespace {

// A host whose message pump can run a user command, as the program's does.
class PumpingHost : public test::RecordingHost {
 public:
  void pumpMessages() override {
    ++pumps;
    // An empty std::function throws when called, so a test that sets no command needs this check.
    if (onPump) onPump();
  }
  int pumps = 0;
  std::function<void()> onPump;
};

class TimePoll : public ::testing::Test {
 protected:
  // host.ticks equals searchStartTick, so a test starts with 0 ms spent, and at depth 1, where the
  // per-move limit does not cut.
  void SetUp() override {
    searchControl.programState = StateComputerMove;
    searchControl.stopReason = StopNone;
    searchControl.abortFlag = 0;
    nodeCount = nodeWrapCount = nodePollMark = 0;
    searchControl.nodePollStep = kDefaultNodePollStep;
    iterationDepth = 1;
    searchStartTick = 1000;
    host.ticks = 1000;
    gameClock = THorloge{};
  }
  // Members are built in this order and destroyed in reverse, so the guard is there before the
  // host and outlives it.
  const test::SearchGuard guard_;
  PumpingHost host;
};

// The mate and library bands reach 254 below their top score and hold for both signs: -3199746 is
// 254 away from -3200000. kMateBound itself lies outside its band.
TEST(EngineState, ScoreBandsAndStartingValues) {
  EXPECT_TRUE(isMateScore(MATE_SCORE - 254));
  EXPECT_FALSE(isMateScore(MATE_SCORE - 255));
  EXPECT_TRUE(isMateScore(-3199746));
  EXPECT_FALSE(isMateScore(-kMateBound));
  EXPECT_TRUE(isLibraryScore(LIBRARY_WIN_SCORE - 254));
  EXPECT_FALSE(isLibraryScore(LIBRARY_WIN_SCORE - 255));
  EXPECT_TRUE(isLibraryScore(-3099746));
  EXPECT_EQ(kUnsearchedScore, -3200000);
  EXPECT_EQ(searchControl.nodePollStep, 10000u);
}

struct PollCase {
  const char* what;
  ProgramState state;
  TimeControlMode mode;
  std::int32_t depth, level;
  std::uint32_t spent;  // ms since the search started
  bool aborts;
};

// Limits are exclusive: with moveTimeLimit 5000, 5000 ms goes on and 5001 aborts. TimePerMove
// reads moveTimeLimit in any state listed here, while GameTime and MovesPerPeriod read timeBudget
// and only cut the computer's own move. FixedDepth compares depth with level instead, so 5 against
// 4 aborts even at 0 ms, but level 0 does not.
TEST_F(TimePoll, AbortsByTimeControlStateAndDepth) {
  const PollCase cases[] = {
      {"per move, over the limit", StateComputerMove, TimePerMove, 2, 127, 5001, true},
      {"per move, at the limit", StateComputerMove, TimePerMove, 2, 127, 5000, false},
      {"per move, first iteration never cut", StateComputerMove, TimePerMove, 1, 127, 999999, false},
      {"per move applies in analysis too", StateGameAnalysis, TimePerMove, 3, 127, 5001, true},
      {"per move applies while pondering", StatePonder, TimePerMove, 3, 127, 5001, true},
      {"game time, over the budget", StateComputerMove, GameTime, 2, 127, 3001, true},
      {"game time, within the budget", StateComputerMove, GameTime, 2, 127, 3000, false},
      {"periods, over the budget", StateComputerMove, MovesPerPeriod, 4, 127, 3001, true},
      {"game time ignores the budget while pondering", StatePonder, GameTime, 4, 127, 99999, false},
      {"game time ignores it in permanent analysis", StatePermanentAnalysis, MovesPerPeriod, 4, 127, 99999, false},
      {"fixed depth, level passed", StateComputerMove, FixedDepth, 5, 4, 0, true},
      {"fixed depth, at the level", StateComputerMove, FixedDepth, 4, 4, 0, false},
      {"fixed depth, weak level never cut", StateComputerMove, FixedDepth, 5, 0, 0, false},
      {"fixed depth, only on the computer's move", StatePonder, FixedDepth, 9, 4, 0, false},
      {"fixed depth has no time limit", StateComputerMove, FixedDepth, 3, 4, 999999, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    searchControl.programState = c.state;
    searchSettings.timeControlMode = c.mode;
    iterationDepth = c.depth;
    searchSettings.searchLevel = c.level;
    moveTimeLimit = 5000;
    timeBudget = 3000;
    // A case that aborted leaves the flag at 1, which would carry over into the next one.
    searchControl.abortFlag = 0;
    host.ticks = searchStartTick + c.spent;
    checkTime();
    EXPECT_EQ(searchControl.abortFlag, c.aborts ? 1u : 0u);
  }
}

TEST_F(TimePoll, TickDifferencesSurviveTheCounterWrap) {
  searchSettings.timeControlMode = TimePerMove;
  iterationDepth = 2;
  moveTimeLimit = 5000;
  // The start lies 0x1000 ticks before the 32-bit counter wraps. Unsigned subtraction still gives
  // 0x100 - 0xFFFFF000 = 0x1100 = 4352 ms, under the limit of 5000, whereas comparing the raw
  // ticks would put now before the start.
  searchStartTick = 0xFFFFF000u;
  host.ticks = 0x00000100u;  // 0x1100 ms later
  checkTime();
  EXPECT_EQ(searchControl.abortFlag, 0u);
  host.ticks = 0x00000500u;  // 0x1500 = 5376 ms later
  checkTime();
  EXPECT_EQ(searchControl.abortFlag, 1u);
}

TEST_F(TimePoll, PumpsMessagesSoCommandsRunInsideTheSearch) {
  // No time has passed, so the stop comes from the command alone, and checkTime must not overwrite
  // what it set.
  host.onPump = [] {
    searchControl.stopReason = StopTakeBack;
    searchControl.abortFlag = 1;
  };
  checkTime();
  EXPECT_EQ(host.pumps, 1);
  EXPECT_EQ(searchControl.stopReason, StopTakeBack);
  EXPECT_EQ(searchControl.abortFlag, 1u);
}

TEST_F(TimePoll, KeepsTheRunningTurnOfTheGameClockCurrent) {
  // The turn began at tick 400, so at 1650 it has run for 1250 ms.
  gameClock.startTick = 400;
  host.ticks = 1650;
  checkTime();
  EXPECT_EQ(gameClock.elapsedMs, 1250u);
  gameClock.pause();  // the saved elapsed time stays as it is
  host.ticks = 9000;
  checkTime();
  EXPECT_EQ(gameClock.elapsedMs, 1250u);
  // After the pause startTick holds the saved 1250 ms and not a tick. A poll that still took it
  // for one would set elapsedMs to 9000 - 1250 = 7750.
  EXPECT_EQ(gameClock.startTick, 1250u);
}

// A poll comes when the count exceeds the mark plus the step, and moves the mark to the count.
// With a step of 10000 that is at nodes 10001, 20002 and 30003.
TEST_F(TimePoll, NodeCounterPollsOnceEveryStepPlusOneNodes) {
  for (int i = 0; i < 3 * 10001; ++i) countNode();
  EXPECT_EQ(host.pumps, 3);
  EXPECT_EQ(nodePollMark, 30003u);

  searchControl.nodePollStep = 1000;  // a piece held on the board polls more often
  // Counting on from the mark at 30003, the shorter step polls at 31004 and 32005.
  for (int i = 0; i < 2 * 1001; ++i) countNode();
  EXPECT_EQ(host.pumps, 5);
}

TEST_F(TimePoll, NodeCountWrapsAboveNinetyMillion) {
  nodeCount = 89999999;
  nodePollMark = 89990000;
  countNode();  // 90000000 is not above the mark plus the step
  EXPECT_EQ(host.pumps, 0);
  countNode();
  EXPECT_EQ(host.pumps, 1);
  EXPECT_EQ(nodeCount, 1u);
  // The mark has to wrap together with the count. Left near 90 million, it would hold off polls,
  // and with them aborts, for tens of millions of nodes.
  EXPECT_EQ(nodePollMark, 1u);
  EXPECT_EQ(nodeWrapCount, 1u);
  // The next poll comes a full step later, as before the wrap.
  for (int i = 0; i < 10000; ++i) countNode();
  EXPECT_EQ(host.pumps, 1);
  countNode();
  EXPECT_EQ(host.pumps, 2);
  EXPECT_EQ(nodeWrapCount, 1u);
}

}  // namespace
}  // namespace cc
