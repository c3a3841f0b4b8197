// The board's keys and the engine commands that act at once.
#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <filesystem>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/principal_variation.h"
#include "player/commands/automatic_replay_commands.h"
#include "player/commands/board_events.h"
#include "player/commands/command_table.h"
#include "player/commands/engine_menu_commands.h"
#include "player/commands/save_game_commands.h"
#include "player/commands/take_back_and_replay_commands.h"
#include "player/dialogs/input_dialog.h"
#include "player/text/command_ids.h"
#include "player/windows/evaluation_graph_window.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

using cc::test::mv;
using cc::test::sq;

// Drives the board's key handler and the menu commands against a main frame and checks what they
// leave in the engine's global state. Tests that need a busy engine write programState by hand
// instead of starting a search, so a command that wants the search to end is judged by the
// stopReason and abortFlag it leaves behind. Tests that walk through a game turn
// computerPlaysBlack off, play a few moves and then follow gamePly. The closing test runs a hint
// with its own engine host, whose message pump tries to close the frame in the middle of it.
class KeysTest : public test::FrameCommandTest {};

TEST_F(KeysTest, SpaceWhilePonderingPlaysThePredictedMoveAndTheEngineAnswersAtOnce) {
  playMoves({"h2e2"});
  // The engine pondered on black's reply, recorded unseen on top of the game.
  cc::ponderMove = mv("h9g7");
  ASSERT_EQ(cc::recordGameMove(cc::ponderMove), 1);
  cc::searchControl.programState = cc::StatePonder;
  EXPECT_TRUE(handleBoardKey(*frame, WXK_SPACE));
  EXPECT_EQ(cc::searchControl.programState, cc::StateComputerMove);
  EXPECT_EQ(cc::searchControl.abortFlag, 1u);
  // The search is aborted without a reason: the state has already become StateComputerMove, so the
  // abort alone ends the pondering. F5 in the next test leaves StopPlayNow instead.
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopNone);
  EXPECT_NE(cc::gameBoard[sq("g7")], 0);
  EXPECT_EQ(cc::gameBoard[sq("h9")], 0);
  // Red is to move again, because h2e2 and the predicted h9g7 now both stand on the game board.
  EXPECT_EQ(cc::gameSideToMove, 0u);
}

TEST_F(KeysTest, F5WhilePonderingPlaysNowThoughTheMenuItemIsGreyed) {
  playMoves({"h2e2"});
  cc::ponderMove = mv("h9g7");
  ASSERT_EQ(cc::recordGameMove(cc::ponderMove), 1);
  cc::searchControl.programState = cc::StatePonder;
  EXPECT_FALSE(menuCommandEnabled(*frame, kCommandPlayOnTheCurrentPosition));
  // The key handler acts although the menu reports the same command as disabled, so the two
  // answers must not be merged into one check.
  EXPECT_TRUE(handleBoardKey(*frame, WXK_F5));
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopPlayNow);
  EXPECT_EQ(cc::searchControl.abortFlag, 1u);
}

TEST_F(KeysTest, SpaceNeedsAPredictedMoveAndNoPendingStop) {
  cc::searchControl.programState = cc::StatePonder;
  cc::ponderMove = 0;
  handleBoardKey(*frame, WXK_SPACE);
  EXPECT_EQ(cc::searchControl.programState, cc::StatePonder);
  EXPECT_EQ(cc::searchControl.abortFlag, 0u);

  cc::ponderMove = mv("h2e2");
  // A predicted move is there this time, but a take-back is already waiting. Space must neither
  // overwrite that reason nor play h2e2, hence the empty e2 below.
  cc::searchControl.stopReason = cc::StopTakeBack;
  cc::searchControl.abortFlag = 1;
  handleBoardKey(*frame, WXK_SPACE);
  EXPECT_EQ(cc::searchControl.programState, cc::StatePonder);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopTakeBack);
  EXPECT_EQ(cc::gameBoard[sq("e2")], 0);

  // During permanent analysis it plays the analysis's move.
  cc::searchControl.programState = cc::StatePermanentAnalysis;
  // Clears the waiting take-back from the step above, which has just been shown to hold Space
  // back.
  cc::searchControl.stopReason = cc::StopNone;
  cc::searchControl.abortFlag = 0;
  handleBoardKey(*frame, WXK_SPACE);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopPlayAnalysisMove);
}

TEST_F(KeysTest, ArrowsAndPagesWalkTheGame) {
  cc::gameFlowOptions.computerPlaysBlack = 0;
  playMoves({"h2e2", "h9g7", "h0g2"});
  struct Step {
    int key;
    int ply;
  };
  // Starting at ply 3 of 3: left gives 2, left again 1, page up jumps to the end at 3, page down
  // to the start at 0, and right steps to 1.
  const Step steps[] = {{WXK_LEFT, 2}, {WXK_LEFT, 1}, {WXK_PAGEUP, 3}, {WXK_PAGEDOWN, 0}, {WXK_RIGHT, 1}};
  for (const Step& s : steps) {
    EXPECT_TRUE(handleBoardKey(*frame, s.key));
    EXPECT_EQ(cc::gamePly, s.ply) << s.key;
    // Walking back keeps the later moves in the record; without them page up could not return to
    // ply 3.
    EXPECT_EQ(cc::gameLength, 3);
  }
  EXPECT_FALSE(handleBoardKey(*frame, 'Q'));
}

// A key as the toolkit delivers it to `window`; true when the window used it.
bool pressKey(wxWindow& window, wxEventType type, int keyCode) {
  wxKeyEvent event(type);
  event.m_keyCode = keyCode;
  event.SetEventObject(&window);
  window.GetEventHandler()->ProcessEvent(event);
  // ProcessEvent runs the handlers before it returns, and a handler that leaves the key to others
  // calls Skip(), so the flag can be read at once.
  return !event.GetSkipped();
}

TEST_F(KeysTest, KeysPressedInTheFrameOrInTheGraphWalkTheGame) {
  cc::gameFlowOptions.computerPlaysBlack = 0;
  playMoves({"h2e2", "h9g7", "h0g2"});
  // The frame's children send theirs through its hook.
  EXPECT_TRUE(pressKey(*frame, wxEVT_CHAR_HOOK, WXK_LEFT));
  EXPECT_EQ(cc::gamePly, 2);
  CBarGraph* graph = openEvaluationGraph(frame->toolWindows(), frame);
  ASSERT_NE(graph, nullptr);
  struct Step {
    int key;
    bool used;
    int ply;
  };
  // The frame's left key has already brought the game to ply 2, so the first step here ends at 1.
  // Right at the end of the game moves nothing and stays at 3, yet the key still counts as used;
  // only 'Q' is passed on.
  const Step steps[] = {{WXK_LEFT, true, 1}, {WXK_PAGEUP, true, 3}, {WXK_RIGHT, true, 3},
                        {'Q', false, 3},     {WXK_PAGEDOWN, true, 0}};
  for (const Step& s : steps) {
    EXPECT_EQ(pressKey(*graph, wxEVT_KEY_DOWN, s.key), s.used) << s.key;
    EXPECT_EQ(cc::gamePly, s.ply) << s.key;
  }
  closeEvaluationGraph(frame->toolWindows());
}

TEST_F(KeysTest, TheKeypadChangesTheReplayDelayWithinItsSteps) {
  struct Case {
    std::int32_t delay, faster, slower;
  };
  // Faster takes off 1 up to a delay of 5 and 2 from 6 on, and stops at 1. Slower adds 1 below 5
  // and 2 from 5 to 9, so 9 becomes 11, while 10 and 12 stay as they are.
  const Case cases[] = {{1, 1, 2}, {2, 1, 3}, {4, 3, 5}, {5, 4, 7}, {6, 4, 8}, {9, 7, 11}, {10, 8, 10}, {12, 10, 12}};
  for (const Case& c : cases) {
    EXPECT_EQ(fasterReplayDelay(c.delay), c.faster) << c.delay;
    EXPECT_EQ(slowerReplayDelay(c.delay), c.slower) << c.delay;
  }
  frame->settings().replayDelay = 6;
  handleBoardKey(*frame, WXK_NUMPAD_ADD);
  EXPECT_EQ(frame->settings().replayDelay, 4);
  // The two keys do not undo each other: 6 went down by 2 to 4, and 4 goes up by only 1 to 5.
  handleBoardKey(*frame, WXK_NUMPAD_SUBTRACT);
  EXPECT_EQ(frame->settings().replayDelay, 5);
}

TEST_F(KeysTest, TheAutomaticReplayCommandSwitchesTheFramesReplayAndLoadingStopsIt) {
  cc::gameFlowOptions.computerPlaysBlack = 0;
  playMoves({"h2e2", "h9g7"});
  // Back to ply 0, so that the replay has both moves ahead of it.
  cc::takeBackAll();
  EXPECT_TRUE(menuCommandEnabled(*frame, kCommandAutomaticReplay));
  EXPECT_TRUE(runMenuCommand(*frame, kCommandAutomaticReplay));
  EXPECT_TRUE(frame->autoReplay().running);
  EXPECT_TRUE(menuCommandChecked(*frame, kCommandAutomaticReplay));
  EXPECT_FALSE(menuCommandEnabled(*frame, kCommandPlayOnTheCurrentPosition));  // no play while replaying
  toggleAutoReplay(*frame, false);
  EXPECT_FALSE(frame->autoReplay().running);
  // Starts the replay a second time, so that its end below is the save command's doing and not the
  // toggle's.
  toggleAutoReplay(*frame, false);
  cc::searchControl.programState = cc::StateComputerMove;
  onSaveGame(*frame);  // asks the search to stop, and the replay stops
  EXPECT_FALSE(frame->autoReplay().running);
}

// Checks the delay question's title and prompt, then cancels it.
class ExpectDelayQuestion : public wxExpectModalBase<CInputDialog, ExpectDelayQuestion> {
 protected:
  // The returned id is what the caller gets from ShowModal, so the question counts as cancelled
  // without anyone answering it.
  int OnInvoked(CInputDialog* dialog) const override {
    EXPECT_EQ(dialog->GetTitle(), "seconds / move");
    EXPECT_EQ(dialog->FindWindow(kInputPromptControl)->GetLabel(), "seconds / move");
    return wxID_CANCEL;
  }
};

// With Shift the delay is asked first, the row "seconds / move" as the
// question's title and prompt; the replay starts whatever the answer.
TEST_F(KeysTest, TheReplayDelayIsAskedUnderItsOwnTitle) {
  // The macro also fails the test when the expected dialog never appears, which proves that the
  // question was asked.
  wxTEST_DIALOG(toggleAutoReplay(*frame, true), ExpectDelayQuestion());
  EXPECT_TRUE(frame->autoReplay().running);
  toggleAutoReplay(*frame, false);
}

TEST_F(KeysTest, ReplayDelaysTypedAreKeptWithinRange) {
  // A negative delay becomes 1, not 0, because 0 has a meaning of its own. The upper end is 30.
  EXPECT_EQ(clampReplayDelay(-3), 1);
  EXPECT_EQ(clampReplayDelay(0), 0);  // replays on every tick
  EXPECT_EQ(clampReplayDelay(12), 12);
  EXPECT_EQ(clampReplayDelay(99999999999LL), 30);
  EXPECT_EQ(leadingNumber("  17 moves"), 17);
  EXPECT_EQ(leadingNumber("x"), 0);
  // Too many digits give a fixed limit with the sign kept, 1230 or -1230, instead of an overflowed
  // value.
  EXPECT_EQ(leadingNumber("99999999999999999999"), 1230);
  EXPECT_EQ(leadingNumber(" -7"), -7);
  EXPECT_EQ(leadingNumber("-99999999999999999999"), -1230);
}

TEST_F(KeysTest, GoToMoveTakesAllBackAndReplaysTwoPliesAMove) {
  cc::gameFlowOptions.computerPlaysBlack = 0;
  playMoves({"h2e2", "h9g7", "h0g2", "i9h9"});
  // Move n ends at ply 2n, held between 0 and the four plies played: 1 gives 2, 5 would give 10
  // and stops at 4, and -2 gives 0. Each call starts where the one before ended, so the result
  // must not depend on the current ply.
  for (const auto& [n, ply] : {std::pair{0, 0}, {1, 2}, {5, 4}, {-2, 0}}) {
    goToMove(*frame, n);
    EXPECT_EQ(cc::gamePly, ply) << n;
  }
}

TEST_F(KeysTest, NextBestMoveWithNothingToTakeBackDoesNothing) {
  cc::bestMove = 0;
  nextBestMove(*frame);
  EXPECT_EQ(cc::bestMove, 0u);
  EXPECT_EQ(cc::gamePly, 0);
}

TEST_F(KeysTest, AHintWithNoMoveSaysSo) {
  // Red has no move: each king step is covered and nothing else is left.
  cc::test::setPosition({{1, "e0"}, {17, "d9"}, {24, "d5"}, {25, "f5"}, {28, "e2"}}, cc::Red);
  cc::refreshGameBoard();
  // The position was set up directly and not reached by moves, so the record has to be empty to
  // match it.
  cc::gamePly = cc::gameLength = 0;
  wxTEST_DIALOG(showHint(*frame), wxExpectModal<wxMessageDialog>(wxOK));
  EXPECT_EQ(cc::searchControl.programState, cc::StateIdle);
}

TEST_F(KeysTest, NoComputerModeSwitchesBothSidesTogether) {
  cc::gameFlowOptions.computerPlaysRed = 0;
  cc::gameFlowOptions.computerPlaysBlack = 1;
  EXPECT_FALSE(menuCommandChecked(*frame, kCommandNoComputerMode));
  toggleNoComputer();
  EXPECT_TRUE(menuCommandChecked(*frame, kCommandNoComputerMode));
  // The earlier mixture is not remembered: red 0 and black 1 became both off, and switching back
  // turns both on.
  toggleNoComputer();
  EXPECT_EQ(cc::gameFlowOptions.computerPlaysRed, 1u);
  EXPECT_EQ(cc::gameFlowOptions.computerPlaysBlack, 1u);
}

TEST_F(KeysTest, PermanentAnalysisSwitchesPonderingOffForGood) {
  cc::gameFlowOptions.ponderEnabled = 1;
  cc::searchControl.programState = cc::StatePonder;  // the switch asks the ponder search to stop
  togglePermanentAnalysis(*frame);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopPermanentAnalysisOn);
  EXPECT_EQ(cc::gameFlowOptions.ponderEnabled, 0u);
  // No real search is there to obey the stop, so the test puts the engine back to idle itself
  // before switching the analysis off.
  cc::searchControl.programState = cc::StateIdle;
  cc::searchControl.stopReason = cc::StopNone;
  cc::searchControl.abortFlag = 0;
  togglePermanentAnalysis(*frame);
  EXPECT_EQ(cc::gameFlowOptions.permanentAnalysis, 0u);
  EXPECT_EQ(cc::gameFlowOptions.ponderEnabled, 0u);
}

TEST_F(KeysTest, TheLowPriorityShowsWhatTheSystemGranted) {
  setLowPriority(true);
  EXPECT_EQ(lowPriority, -1);
  EXPECT_TRUE(menuCommandChecked(*frame, kCommandProcessPriorityLevelLow));
  // Priority belongs to the process and outlasts this test, so normal priority is asked for again.
  setLowPriority(false);
  // Raising it again may be refused to an ordinary user; the mark follows.
  EXPECT_TRUE(menuCommandChecked(
      *frame, lowPriority == -1 ? kCommandProcessPriorityLevelLow : kCommandProcessPriorityLevelNormal));
}

}  // namespace
}  // namespace zm

namespace zm {
namespace {

// A host whose message pump closes the main frame once.
class ClosingHost : public cc::EngineHost {
 public:
  // Installs itself for as long as it lives and leaves no host installed afterwards. The frame is
  // borrowed, not owned.
  explicit ClosingHost(CMainWindow* frame) : frame_(frame) { cc::installHost(this); }
  ~ClosingHost() override { cc::installHost(nullptr); }
  void pumpMessages() override {
    ++pumps;
    // Close() returns false when the close is vetoed. Later pumps only count, so there is a single
    // attempt, made while the hint is at work.
    if (pumps == 1) closeVetoed = !frame_->Close();
  }
  // Only counts the request, so the frame is still there for the checks that follow.
  void closeProgram() override { ++closeCalls; }
  // Time advances by one with each call, independent of the real clock.
  std::uint32_t tickCount() override { return ticks += 1; }
  int pumps = 0, closeCalls = 0;
  bool closeVetoed = false;
  std::uint32_t ticks = 0;

 private:
  CMainWindow* frame_;
};

TEST_F(KeysTest, ClosingDuringTheHintSavesTheGameAndThenCloses) {
  cc::gameFlowOptions.computerPlaysBlack = 0;
  playMoves({"h2e2", "h9g7"});
  // An autosave left by an earlier run would satisfy the last check without anything having been
  // saved.
  std::filesystem::remove(cc::autosavePath());
  ClosingHost host(frame);
  cc::enableGameFlow();
  showHint(*frame);
  cc::disableGameFlow();
  EXPECT_GT(host.pumps, 0);
  EXPECT_TRUE(host.closeVetoed);  // not under the running search
  // The refused close is not lost: the host is asked exactly once to close the program.
  EXPECT_EQ(host.closeCalls, 1);
  EXPECT_EQ(cc::searchControl.programState, cc::StateIdle);
  // The hint's search and the postponed close leave the game at the two plies played.
  EXPECT_EQ(cc::gamePly, 2);
  ASSERT_TRUE(std::filesystem::exists(cc::autosavePath()));
}

}  // namespace
}  // namespace zm
