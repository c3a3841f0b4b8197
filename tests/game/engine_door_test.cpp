/*
 * Drives the engine through its command and option functions and checks the global state that
 * those calls leave behind. Options go in as a whole struct and are read back both as a struct and
 * from the separate globals. Clock, stop and new game commands are issued, and then the clock,
 * search control and ply variables are inspected. Since that state is global, it outlives a single
 * test: the fixture tests hold a guard object while they run, and the plain tests at the end save
 * and put back values by hand.
 */
#include <gtest/gtest.h>

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/current_evaluation_options.h"
#include "cc_engine/evaluation/evaluation_options.h"
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/engine_resources.h"
#include "cc_engine/game/game_clock_commands.h"
#include "cc_engine/game/game_clock_view.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/game/time_controls.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/search/learning_files.h"
#include "cc_engine/search/library_probes.h"
#include "cc_engine/search/opening_book.h"
#include "cc_engine/search/root_search.h"
#include "tests/support/changed_leaves.h"
#include "tests/support/game_guard.h"

namespace {

class EngineDoor : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture object for each TEST_F, so the guard is constructed before the
  // body and destroyed after it, even when a failed ASSERT returns early.
  const cc::test::GameGuard guard_;
};

// Every leaf of the options (a field, or one element of an array field) is
// changed alone and must come back out: a field the door drops comes back at
// the options' own default, one it crosses with another shows on the
// other. Made without naming a field, so that a field added to the options
// without its way into the engine fails here.
TEST_F(EngineDoor, OptionsHandedInComeBackOutWhole) {
  const int leaves = cc::test::leafCount<cc::EngineOptions>();
  // With no leaves the loop below would run zero times and the test would pass without checking a
  // single field.
  ASSERT_GT(leaves, 0);
  const cc::EngineOptions plain = cc::test::plainLeaves<cc::EngineOptions>();
  cc::setEngineOptions(plain);
  EXPECT_EQ(cc::engineOptions(), plain);
  for (int leaf = 0; leaf < leaves; ++leaf) {
    const cc::EngineOptions changed = cc::test::withLeafChanged<cc::EngineOptions>(leaf);
    // If the change left the options equal to the plain ones, reading them back would prove
    // nothing about this leaf.
    ASSERT_NE(changed, plain) << "leaf " << leaf;
    // The options are not reset between rounds, so each call must also bring the leaf changed in
    // the round before back to its plain value.
    cc::setEngineOptions(changed);
    EXPECT_EQ(cc::engineOptions(), changed) << "leaf " << leaf;
  }
}

TEST_F(EngineDoor, OptionsReachTheGlobalsTheEngineReads) {
  const cc::EngineOptions o = cc::test::distinctLeaves<cc::EngineOptions>();
  // The options must differ from the current ones first, or the equality below could hold even if
  // the call did nothing.
  ASSERT_NE(o, cc::engineOptions());
  cc::setEngineOptions(o);
  EXPECT_EQ(cc::engineOptions(), o);
  // Reading the globals directly catches what a round trip can't: a setter and getter that agree
  // with each other but use the wrong variable. The option arrays count from 0 and the clock's
  // periods from 1, so periodMoves[1] belongs to period2Moves and periodSeconds[2] to
  // period3Seconds.
  EXPECT_EQ(cc::gameFlowOptions.ponderEnabled, o.ponder);
  EXPECT_EQ(cc::gameFlowOptions.permanentAnalysis, o.permanentAnalysis);
  EXPECT_EQ(cc::gameClock.period2Moves, o.periodMoves[1]);
  EXPECT_EQ(cc::gameClock.period3Seconds, o.periodSeconds[2]);
  EXPECT_EQ(cc::contemptBlack, o.contemptBlack);
  EXPECT_EQ(cc::openingBooks.bookMode[1], o.bookModes[1]);
  EXPECT_EQ(cc::openingBooks.book2Name, o.book2);
  EXPECT_EQ(cc::evaluationOptions.evalLevel, o.evalLevel);
  EXPECT_EQ(cc::hashSizeSetting, o.hashSize);
  EXPECT_EQ(cc::endgameLibrary.endgameLibraryDepth, o.libraryDepth);
}

TEST_F(EngineDoor, GameTimeSetsTheClockAndTheControl) {
  cc::setGameTime(5, 30, 2);
  EXPECT_EQ(cc::gameClock.mode, cc::THorloge::SuddenDeath);
  EXPECT_EQ(cc::gameClock.baseMinutes, 5u);
  EXPECT_EQ(cc::gameClock.baseSeconds, 30u);
  EXPECT_EQ(cc::gameClock.incrementSeconds, 2u);
  EXPECT_EQ(cc::gameClock.runningSide, -1);
  EXPECT_EQ(cc::searchSettings.timeControlMode, static_cast<std::uint32_t>(cc::GameTime));
  cc::restartGameClock(cc::THorloge::Periods);
  EXPECT_EQ(cc::gameClock.mode, cc::THorloge::Periods);
  EXPECT_EQ(cc::gameClock.runningSide, -1);
}

TEST_F(EngineDoor, TimeControlsSetTheModeAndTheClock) {
  // A side is set running first, so that the -1 (no side running) seen afterwards can only come
  // from the command.
  cc::gameClock.runningSide = 1;
  cc::setTimePerMove(2500);
  EXPECT_EQ(cc::searchSettings.timeControlMode, static_cast<std::uint32_t>(cc::TimePerMove));
  EXPECT_EQ(cc::searchSettings.msPerMove, 2500u);
  EXPECT_EQ(cc::gameClock.mode, cc::THorloge::CountUp);
  EXPECT_EQ(cc::gameClock.runningSide, -1);

  cc::gameClock.runningSide = 0;
  cc::setFixedDepth(7);
  EXPECT_EQ(cc::searchSettings.timeControlMode, static_cast<std::uint32_t>(cc::FixedDepth));
  EXPECT_EQ(cc::searchSettings.searchLevel, 7);
  EXPECT_EQ(cc::gameClock.runningSide, 0) << "a fixed depth leaves the clock alone";

  // Three groups of three, one for each period, starting with moves and then seconds: 40 moves in
  // 3600 s, 20 in 1200 s, 10 in 600 s. The fixed depth step left side 0 running, so the -1 below
  // shows that this call stops the clock.
  cc::setPeriods({40, 3600, 0, 20, 1200, 0, 10, 600, 0});
  EXPECT_EQ(cc::searchSettings.timeControlMode, static_cast<std::uint32_t>(cc::MovesPerPeriod));
  EXPECT_EQ(cc::gameClock.mode, cc::THorloge::Periods);
  EXPECT_EQ(cc::gameClock.period1Moves, 40u);
  EXPECT_EQ(cc::gameClock.period2Seconds, 1200u);
  EXPECT_EQ(cc::gameClock.period3Moves, 10u);
  EXPECT_EQ(cc::gameClock.period3Seconds, 600u);
  EXPECT_EQ(cc::gameClock.runningSide, -1);
}

// The clock commands act on the one game clock as its own operations do; the
// expected values follow the clock's rules (times in milliseconds).
TEST_F(EngineDoor, ClockCommandsReachTheGameClock) {
  // A reference, so every write below lands in the global clock that the commands act on.
  cc::THorloge& clock = cc::gameClock;
  clock = cc::THorloge();
  clock.mode = cc::THorloge::SuddenDeath;
  clock.baseMinutes = 2;
  clock.incrementSeconds = 3;
  clock.runningSide = 1;
  clock.timeMs[0] = 7;
  // Both sides get the base time, 2 min = 120000 ms. The stray 7 is overwritten, and the 3 s
  // increment is not yet added.
  cc::resetClock();
  // Compares addresses: the view must be the clock itself, not a copy that could go stale.
  EXPECT_EQ(&cc::gameClockView(), &cc::gameClock);
  EXPECT_EQ(clock.timeMs[0], 120000u);
  EXPECT_EQ(clock.timeMs[1], 120000u);
  EXPECT_EQ(clock.runningSide, -1);

  // The side whose turn begins gets its increment at once: 120000 + 3000 = 123000, while the other
  // side stays at 120000.
  cc::switchClockSide(0);  // the first move of the game charges no one
  EXPECT_EQ(clock.runningSide, 0);
  EXPECT_EQ(clock.timeMs[0], 123000u);
  EXPECT_EQ(clock.timeMs[1], 120000u);

  struct Refresh {
    std::uint32_t paused, startTick, now, elapsed;
  };
  // A running clock measures 4500 - 1000 = 3500. A paused one ignores the ticks and keeps the 77
  // seeded in the loop.
  const Refresh refreshes[] = {{0, 1000, 4500, 3500}, {1, 1000, 4500, 77}};
  for (const Refresh& r : refreshes) {
    clock.paused = r.paused;
    clock.startTick = r.startTick;
    clock.elapsedMs = 77;
    cc::refreshClockElapsed(r.now);
    EXPECT_EQ(clock.elapsedMs, r.elapsed) << "paused " << r.paused;
    // Setting the times one second later also brings the elapsed time up to date: 5500 - 1000 =
    // 4500 when running, still 77 when paused. Side 0 is on move, so it is checked through
    // displayedTime, which must give 60000 whatever the turn has used so far.
    cc::setClockTimes(60000, 30000, r.now + 1000);
    // Red's turn runs: its clock shows the time set, its turn still counted.
    EXPECT_EQ(clock.displayedTime(0), 60000u);
    EXPECT_EQ(clock.timeMs[1], 30000u);
    EXPECT_EQ(clock.elapsedMs, r.paused ? 77u : r.elapsed + 1000) << "paused " << r.paused;
  }

  clock.paused = 0;
  clock.elapsedMs = 2500;
  // While the clock is paused, startTick holds the time already used in the turn, here 2500,
  // instead of a tick.
  cc::pauseClock();
  EXPECT_EQ(clock.paused, 1u);
  EXPECT_EQ(clock.startTick, 2500u) << "a paused clock keeps its turn's time";
  // Pausing twice must not disturb the stored 2500, or the turn's time would be lost on resuming.
  cc::pauseClock();
  EXPECT_EQ(clock.startTick, 2500u);
  cc::resumeClock();
  EXPECT_EQ(clock.paused, 0u);
  EXPECT_EQ(clock.elapsedMs, 2500u);
}

TEST_F(EngineDoor, CommandsStopAndRestartTheSearchState) {
  cc::stopSearch();
  EXPECT_NE(cc::searchControl.abortFlag, 0u);
  cc::cancelStop();
  EXPECT_EQ(cc::searchControl.abortFlag, 0u);
  cc::stopSearch(cc::StopNewGame);
  EXPECT_EQ(cc::searchControl.stopReason, static_cast<std::uint32_t>(cc::StopNewGame));
  EXPECT_NE(cc::searchControl.abortFlag, 0u);
  // Cancelling must clear the reason as well as the flag.
  cc::cancelStop();
  EXPECT_EQ(cc::searchControl.stopReason, static_cast<std::uint32_t>(cc::StopNone));
  EXPECT_EQ(cc::searchControl.abortFlag, 0u);
}

// A take back or replay asked of a running search is walked once it has
// unwound; the move it pondered on goes at once. Other stops keep it for
// the step after the search.
TEST_F(EngineDoor, AStopToWalkTheGameDropsThePonderMove) {
  const struct {
    cc::StopReason reason;
    bool dropped;
  } cases[] = {
      {cc::StopTakeBack, true}, {cc::StopTakeBackAll, true}, {cc::StopReplay, true},
      {cc::StopReplayAll, true}, {cc::StopUserMove, false}, {cc::StopNewGame, false},
      {cc::StopPlayNow, false}, {cc::StopNone, false},
  };
  const cc::Move pondered = cc::ponderMove;
  for (const auto& c : cases) {
    cc::searchControl.programState = cc::StatePonder;
    // Set again for each row, because a row that drops the move leaves 0 here.
    cc::ponderMove = 0x1234;
    cc::stopSearch(c.reason);
    EXPECT_EQ(cc::ponderMove, c.dropped ? 0u : 0x1234u) << c.reason;
    cc::cancelStop();
  }
  // A stop given without a reason must keep the move too.
  cc::ponderMove = 0x1234;
  cc::stopSearch();
  EXPECT_EQ(cc::ponderMove, 0x1234u);
  cc::cancelStop();
  cc::ponderMove = pondered;
}

// The engine's own bookkeeping goes with its commands: a program that stops
// the search or asks for a new game does nothing more.
TEST_F(EngineDoor, AStopDropsAStateNoSearchRunsIn) {
  struct Case {
    cc::ProgramState state, after;
  };
  // The states above StateHint count as no search: the one just past it tests the boundary, and 99
  // a value far outside. Both fall back to idle, while hint, ponder and idle stay as they are.
  for (const Case c : {Case{cc::ProgramState{cc::StateHint + 1}, cc::StateIdle}, Case{cc::ProgramState{99}, cc::StateIdle},
                       Case{cc::StateHint, cc::StateHint}, Case{cc::StatePonder, cc::StatePonder},
                       Case{cc::StateIdle, cc::StateIdle}}) {
    // Both forms of the call must treat the state alike, so each case runs twice, with the state
    // set afresh each time.
    for (const bool withReason : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.state << (withReason ? " with a reason" : ""));
      cc::searchControl.programState = c.state;
      if (withReason) {
        cc::stopSearch(cc::StopNone);
      } else {
        cc::stopSearch();
      }
      EXPECT_EQ(cc::searchControl.programState, c.after);
      cc::cancelStop();
    }
  }
}

TEST_F(EngineDoor, ANewGameWhenIdleBringsBackThePollStepAndTheSearchPly) {
  cc::searchControl.programState = cc::StateIdle;
  // The poll step and search ply are moved off their expected values first, so that finding them
  // restored is the command's doing.
  cc::setNodePollStep(1000);
  cc::searchPly = 5;
  cc::requestNewGame();
  EXPECT_EQ(cc::searchControl.nodePollStep, cc::kDefaultNodePollStep);
  EXPECT_EQ(cc::searchPly, 0);
  EXPECT_EQ(cc::gamePly, 0);
}

// A separate suite name is needed because GoogleTest doesn't allow TEST and TEST_F in the same
// suite. Without the fixture's guard, the poll step and user move are restored by hand; EXPECT
// doesn't return on failure, so those lines still run.
TEST(EngineDoorCommands, SetTheStateTheSearchReads) {
  const std::uint32_t pollStep = cc::searchControl.nodePollStep;
  cc::setNodePollStep(1000);
  EXPECT_EQ(cc::searchControl.nodePollStep, 1000u);
  cc::setNodePollStep(pollStep);

  const cc::Move user = cc::userMove;
  cc::handUserMove(0x0456);
  EXPECT_EQ(cc::userMove, 0x0456u);
  cc::userMove = user;

  cc::iterationLogChanged = 1;
  cc::markIterationLogShown();
  EXPECT_EQ(cc::iterationLogChanged, 0u);
}

TEST(EngineDoorCommands, FoldersReachEveryFileKind) {
  // Plain auto takes copies, so the saved values survive the call below. One auto declaration must
  // deduce a single type, so all four folder variables need to keep the same type.
  const auto books = cc::openingBooks.bookFolder, learning = cc::learningSettings.learningFolder,
             games = cc::gameDataFolder, start = cc::evaluationOptions.startFolder;
  // The two paths differ, so a mix-up would show: the first must reach books, learning and game
  // data, the second only the evaluation's start folder.
  cc::setEngineFolders("/data/zm", "/start/zm");
  EXPECT_EQ(cc::openingBooks.bookFolder, "/data/zm");
  EXPECT_EQ(cc::learningSettings.learningFolder, "/data/zm");
  EXPECT_EQ(cc::gameDataFolder, "/data/zm");
  EXPECT_EQ(cc::evaluationOptions.startFolder, "/start/zm");
  cc::openingBooks.bookFolder = books;
  cc::learningSettings.learningFolder = learning;
  cc::gameDataFolder = games;
  cc::evaluationOptions.startFolder = start;
}

}  // namespace
