// Commands given while the engine searches ask the search to stop, each with
// its own reason, and change nothing themselves.
#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/search/engine_state.h"
#include "player/board/board_canvas.h"
#include "player/commands/engine_menu_commands.h"
#include "player/commands/load_game_commands.h"
#include "player/commands/new_game_commands.h"
#include "player/commands/save_game_commands.h"
#include "player/commands/take_back_and_replay_commands.h"
#include "player/input/move_road.h"
#include "player/windows/think_window.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

using cc::test::mv;

// No search runs in these tests: busy() only writes the engine state the commands look at. With no
// search to consume it, a stop request stays in searchControl, where the test can read it after
// the command returns.
class BusyCommandsTest : public test::FrameCommandTest {
 protected:
  void SetUp() override {
    FrameCommandTest::SetUp();
    // One move played, one more stored: every command has something to do.
    playMoves({"h2e2", "h9g7"});
    // Leaves gamePly at 1 and gameLength at 2, the values the tests below compare with. Black is
    // to move and h9g7 is the stored move.
    cc::takeBackMove();
  }
  // Clears the stop reason and abort flag along with setting the state. A request left from the
  // previous case would otherwise still be pending, and a pending request is kept over a later
  // one.
  static void busy(cc::ProgramState state) {
    cc::searchControl.programState = state;
    cc::searchControl.stopReason = cc::StopNone;
    cc::searchControl.abortFlag = 0;
  }
};

TEST_F(BusyCommandsTest, EachCommandGivesItsStopReasonAndLeavesTheGame) {
  struct Case {
    const char* name;
    void (*run)(CMainWindow&);
    cc::ProgramState state;
    std::uint32_t reason;
  };
  const Case cases[] = {
      {"load", &onLoadGame, cc::StateComputerMove, cc::StopLoadGame},
      {"save", &onSaveGame, cc::StateComputerMove, cc::StopSaveGame},
      {"take back", &takeBackOne, cc::StatePonder, cc::StopTakeBack},
      {"take back all", &takeBackAllMoves, cc::StatePermanentAnalysis, cc::StopTakeBackAll},
      {"replay", &replayOne, cc::StateComputerMove, cc::StopReplay},
      {"replay all", &replayAllMoves, cc::StatePonder, cc::StopReplayAll},
      {"next best", &nextBestMove, cc::StatePonder, cc::StopNextBest},
      {"play while pondering", &playNow, cc::StatePonder, cc::StopPlayNow},
  };
  for (const Case& c : cases) {
    busy(c.state);
    c.run(*frame);
    EXPECT_EQ(cc::searchControl.stopReason, c.reason) << c.name;
    EXPECT_EQ(cc::searchControl.abortFlag, 1u) << c.name;
    // A command that acted at once would show here: taking back would bring gamePly to 0,
    // replaying would bring it to 2.
    EXPECT_EQ(cc::gamePly, 1) << c.name;
    EXPECT_EQ(cc::gameLength, 2) << c.name;
  }
}

TEST_F(BusyCommandsTest, NewGameAsksFirstAndOnYesStopsTheSearch) {
  busy(cc::StateComputerMove);
  wxTEST_DIALOG(startNewGame(*frame), wxExpectDismissableModal<wxGenericMessageDialog>(wxID_NO));
  // Answering No must leave no request behind. The engine state is still the busy one, so the
  // second call starts from the same situation.
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopNone);
  wxTEST_DIALOG(startNewGame(*frame), wxExpectDismissableModal<wxGenericMessageDialog>(wxID_YES));
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopNewGame);
  EXPECT_EQ(cc::searchControl.abortFlag, 1u);
  EXPECT_EQ(cc::gamePly, 1);
}

TEST_F(BusyCommandsTest, ANewGameEmptiesTheThinkingWindowsLines) {
  CThinkWindow* think = openThinkWindow(frame->toolWindows(), frame);
  // Both logs get text first, since a log that was empty from the start would pass the check below
  // without being cleared.
  for (const cc::ThinkingLog which : {cc::ThinkingLog::Upper, cc::ThinkingLog::Lower})
    think->log(which)->ChangeValue("8 +0.35 h2e2 h9g7");
  wxTEST_DIALOG(startNewGame(*frame), wxExpectDismissableModal<wxGenericMessageDialog>(wxID_YES));
  for (const cc::ThinkingLog which : {cc::ThinkingLog::Upper, cc::ThinkingLog::Lower})
    EXPECT_TRUE(think->log(which)->IsEmpty());
  closeThinkWindow(frame->toolWindows());
}

TEST_F(BusyCommandsTest, ANewGameConfirmedIsNotLostToAPieceDroppedInTheSamePump) {
  busy(cc::StatePonder);
  cc::ponderMove = mv("h0g2");
  wxTEST_DIALOG(startNewGame(*frame), wxExpectDismissableModal<wxGenericMessageDialog>(wxID_YES));
  // b9c7 is a legal move for black in this position, so Ignored does not come from the move being
  // impossible. The zero userMove below confirms that it was not kept for later either.
  EXPECT_EQ(submitUserMove(liveMoveRoad(), mv("b9c7")), MoveOutcome::Ignored);
  takeBackOne(*frame);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopNewGame);
  EXPECT_EQ(cc::userMove, 0u);
}

TEST_F(BusyCommandsTest, StopThinkingKeepsAPendingRequest) {
  busy(cc::StatePermanentAnalysis);
  takeBackOne(*frame);
  // The first reason given must survive this call and both toggles. If one of them put its own
  // reason in place, the take back the user asked for would be lost.
  stopThinking();
  togglePermanentAnalysis(*frame);  // switched on
  togglePermanentAnalysis(*frame);  // and off again while analysing
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopTakeBack);
  EXPECT_EQ(cc::searchControl.abortFlag, 1u);
}

TEST_F(BusyCommandsTest, CommandsThatNeedAnIdleEngineDoNothingWhileItSearches) {
  busy(cc::StatePonder);
  // Going to move 0 would change gamePly from 1 to 0 if it ran. Unlike the commands that stop the
  // search, this one must leave no request either.
  goToMove(*frame, 0);
  EXPECT_EQ(cc::gamePly, 1);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopNone);
  EXPECT_EQ(cc::searchControl.abortFlag, 0u);
}

TEST_F(BusyCommandsTest, AHintWhilePonderingShowsTheMovePonderedOnAndNoneWhileTheComputerThinksOnItsMove) {
  BoardCanvas& canvas = *frame->boardCanvas();
  // Set once for both cases, so the engine state alone decides whether the hint is shown.
  cc::ponderMove = mv("h9g7");
  const struct {
    cc::ProgramState state;
    bool shown;
  } cases[] = {{cc::StateComputerMove, false}, {cc::StatePonder, true}};
  for (const auto& c : cases) {
    // A slide still under way would make animating() true whatever showHint did.
    canvas.finishAnimation();
    busy(c.state);
    showHint(*frame);
    // An assertion that ends the test, because the shown case goes on to dereference the scene's
    // animation.
    ASSERT_EQ(canvas.animating(), c.shown) << c.state;
    if (c.shown) {
      const PieceAnimation& slide = *canvas.scene().animation;
      EXPECT_EQ(slide.piece, cc::gameBoard[cc::test::sq("h9")]);
      // Files count from a = 0 and ranks are taken as written, so h9 is {7, 9} and g7 is {6, 7}.
      EXPECT_EQ(slide.from, (BoardSquare{7, 9}));
      EXPECT_EQ(slide.to, (BoardSquare{6, 7}));
    }
    // Shown, not played: the search goes on.
    EXPECT_EQ(cc::searchControl.stopReason, cc::StopNone) << c.state;
    EXPECT_EQ(cc::searchControl.abortFlag, 0u) << c.state;
    EXPECT_EQ(cc::gamePly, 1) << c.state;
    EXPECT_EQ(cc::ponderMove, mv("h9g7")) << c.state;
  }
  canvas.finishAnimation();
}

}  // namespace
}  // namespace zm
