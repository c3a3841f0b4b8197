// A handicap chosen while the engine searches: the new game it asks for
// starts once the search has unwound, with red's pieces removed, and the
// handicap changes only when that new game is sure to come.
#include <gtest/gtest.h>

#include <functional>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/game/think.h"
#include "player/commands/command_table.h"
#include "player/commands/engine_menu_commands.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

using cc::test::PumpingHost;
namespace piece = cc::piece;

class HandicapGameTest : public test::FrameCommandTest {
 protected:
  void SetUp() override {
    FrameCommandTest::SetUp();
    cc::enableGameFlow();
    cc::searchSettings.timeControlMode = cc::FixedDepth;
    cc::searchSettings.searchLevel = 3;
    cc::gameFlowOptions.ponderEnabled = 0;
    cc::learningSettings.useLearning = 0;
    cc::learningSettings.learningEnabled = 0;
  }
  void TearDown() override {
    cc::disableGameFlow();
    cc::searchControl.stopReason = cc::StopNone;
    cc::searchControl.abortFlag = 0;
    FrameCommandTest::TearDown();
  }
  void send(int command) {
    wxCommandEvent event(wxEVT_MENU, toWxId(command));
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
  }
  // Red's first chariot stands on its square in a game without handicap.
  static bool redChariotHome() { return cc::gameBoard[cc::startSquare[piece::RedChariot1]] != 0; }

  PumpingHost host;
};

TEST_F(HandicapGameTest, ChosenDuringTheComputersSearchItsNewGameStartsAfterIt) {
  host.duringSearch = [&] {
    wxTEST_DIALOG(send(kCommandHandicap1Chariot), wxExpectDismissableModal<wxGenericMessageDialog>(wxID_YES));
  };
  cc::think(cc::ThinkComputerMove, 0);
  ASSERT_GT(host.pumped, 0);
  EXPECT_EQ(cc::searchControl.programState, cc::StateIdle);
  EXPECT_EQ(cc::gameLength, 0) << "the engine's move was not played";
  EXPECT_FALSE(redChariotHome());
  EXPECT_EQ(cc::handicap, 6u);
  EXPECT_TRUE(menuCommandChecked(*frame, kCommandHandicap1Chariot));
}

TEST_F(HandicapGameTest, WithAnotherStopAlreadyAskedForNothingChanges) {
  host.duringSearch = [&] {
    // Asked first, it is the one carried out.
    cc::searchControl.stopReason = cc::StopTakeBack;
    cc::searchControl.abortFlag = 1;
    wxTEST_DIALOG(send(kCommandHandicap1Chariot), wxExpectDismissableModal<wxGenericMessageDialog>(wxID_YES));
  };
  cc::think(cc::ThinkComputerMove, 0);
  EXPECT_EQ(cc::handicap, 0u);
  EXPECT_TRUE(menuCommandChecked(*frame, kCommandHandicapNone));
  EXPECT_TRUE(redChariotHome());
}

TEST_F(HandicapGameTest, ChosenDuringTheHintsSearchItsNewGameStartsAfterIt) {
  host.duringSearch = [&] {
    wxTEST_DIALOG(send(kCommandHandicap1Chariot), wxExpectDismissableModal<wxGenericMessageDialog>(wxID_YES));
  };
  // No "No clue" box and no hint shown: the hint gave way to the new game.
  showHint(*frame);
  test::flushGuiEvents();
  ASSERT_GT(host.pumped, 0);
  EXPECT_EQ(cc::searchControl.programState, cc::StateIdle);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopNone);
  EXPECT_EQ(cc::searchControl.abortFlag, 0u);
  EXPECT_FALSE(redChariotHome());
  EXPECT_EQ(cc::handicap, 6u);
}

}  // namespace
}  // namespace zm
