// The option commands through the frame's command table: switches, the move
// input mode, sounds, pondering inside a running search, the engine options
// sheet and exit.
#include "cc_engine/game/game_flow_options.h"
#include "player/commands/option_commands.h"

#include <gtest/gtest.h>

#include <wx/testing.h>

#include "cc_engine/game/think_steps.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/game/think.h"
#include "cc_engine/search/time_poll.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/database/database_browser.h"
#include "player/main_window.h"
#include "platform/settings/profile_store.h"
#include "player/sheets/engine_property_sheet.h"
#include "player/frame/sound_playback.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/database/database_fixture.h"
#include "tests/player/gui_app.h"
#include "tests/player/sheets/engine_options_guard.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

// Runs one command from inside the search's pump once the search deepens;
// stops a search that did not stop itself, so that no test hangs.
class CommandInPumpHost : public cc::test::RecordingHost {
 public:
  void pumpMessages() override {
    if (ran) ++pumpsAfter;
    if (!ran && cc::iterationDepth >= 2 && frame != nullptr) ran = runMenuCommand(*frame, command);
    if (pumpsAfter > 50) cc::searchControl.abortFlag = 1;
  }
  CMainWindow* frame = nullptr;
  int command = 0;
  bool ran = false;
  int pumpsAfter = 0;
};

// Answers the options sheet as OK would, applying its shown pages.
class ConfirmSheet : public wxExpectModalBase<CEnginePropertySheet, ConfirmSheet> {
 public:
  explicit ConfirmSheet(bool ok) : ok_(ok) {}

 protected:
  int OnInvoked(CEnginePropertySheet* sheet) const override {
    if (!ok_) return wxID_CANCEL;
    return sheet->applyShownPages() ? wxID_OK : wxID_CANCEL;
  }

 private:
  bool ok_;
};

class OptionCommands : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    if (HasFatalFailure()) return;
    buildFrame();
  }
  void TearDown() override {
    cc::searchControl.programState = cc::StateIdle;
    cc::searchControl.stopReason = cc::StopNone;
    cc::searchControl.abortFlag = 0;
    cc::gameFlowOptions.ponderEnabled = savedPonder;
    soundOn = savedSound;
    FrameTest::TearDown();
  }
  bool enabled(int command) const { return menuCommandEnabled(*frame, command); }
  bool checked(int command) const { return menuCommandChecked(*frame, command); }

  test::EngineOptionsGuard guard;
  std::uint32_t savedPonder = cc::gameFlowOptions.ponderEnabled;
  std::uint32_t savedSound = soundOn;
};

TEST_F(OptionCommands, PonderingAndPermanentAnalysisExcludeEachOther) {
  cc::gameFlowOptions.ponderEnabled = 0;
  frame->settings().engine.permanentAnalysis = 1;
  send(kCommandPonder);
  EXPECT_EQ(cc::gameFlowOptions.ponderEnabled, 1u);
  EXPECT_TRUE(checked(kCommandPonder));
  EXPECT_EQ(frame->settings().engine.permanentAnalysis, 0u);

  // Off while the computer thinks on its own move: its search goes on.
  cc::searchControl.programState = cc::StateComputerMove;
  send(kCommandPonder);
  EXPECT_EQ(cc::gameFlowOptions.ponderEnabled, 0u);
  EXPECT_EQ(cc::searchControl.abortFlag, 0u);

  // During a game analysis pondering stays off and cannot be switched.
  cc::searchControl.programState = cc::StateGameAnalysis;
  EXPECT_FALSE(enabled(kCommandPonder));
  EXPECT_FALSE(enabled(kCommandSaveOnEachMove));
  EXPECT_FALSE(runMenuCommand(*frame, kCommandPonder));
  EXPECT_EQ(cc::gameFlowOptions.ponderEnabled, 0u);
}

TEST_F(OptionCommands, PonderingSwitchedOffInsideThePonderSearchStopsIt) {
  cc::test::setStartPosition();
  cc::gameFlowOptions.ponderEnabled = 1;
  cc::ponderMove = cc::test::mv("h2e2");
  cc::searchSettings.timeControlMode = cc::FixedDepth;
  cc::searchControl.nodePollStep = 200;
  CommandInPumpHost host;
  host.frame = frame;
  host.command = kCommandPonder;
  cc::think(cc::ThinkPonder, 0);
  cc::searchControl.nodePollStep = cc::kDefaultNodePollStep;
  EXPECT_TRUE(host.ran);
  EXPECT_EQ(cc::gameFlowOptions.ponderEnabled, 0u);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopNone);
  EXPECT_LE(host.pumpsAfter, 1) << "the ponder search went on";
  EXPECT_EQ(cc::searchControl.programState, cc::StateIdle);
  cc::ponderMove = 0;
}

TEST_F(OptionCommands, SwitchesMoveSelectionAndSounds) {
  const std::uint32_t save = frame->settings().engine.saveOnEachMove;
  send(kCommandSaveOnEachMove);
  EXPECT_NE(frame->settings().engine.saveOnEachMove, save);
  EXPECT_EQ(checked(kCommandSaveOnEachMove), save == 0);
  send(kCommandSaveOnEachMove);
  EXPECT_EQ(frame->settings().engine.saveOnEachMove, save);

  // A selected piece is dropped by either mode command.
  for (const int command : {kCommandMoveSelectionClickAndClick, kCommandMoveSelectionDragAndDrop,
                            kCommandMoveSelectionDragAndDrop}) {
    frame->boardCanvas()->setHeldPiece(HeldPiece{9, BoardSquare{0, 0}, std::nullopt});
    send(command);
    EXPECT_FALSE(frame->boardCanvas()->scene().held.has_value()) << command;
    EXPECT_EQ(frame->settings().moveSelection, command == kCommandMoveSelectionDragAndDrop ? 1u : 0u);
    EXPECT_EQ(checked(kCommandMoveSelectionDragAndDrop), command == kCommandMoveSelectionDragAndDrop);
    EXPECT_EQ(checked(kCommandMoveSelectionClickAndClick), command == kCommandMoveSelectionClickAndClick);
    EXPECT_TRUE(enabled(command));
  }

  send(kCommandSoundsSoundCard);
  EXPECT_EQ(soundOn, 1u);
  EXPECT_TRUE(checked(kCommandSoundsSoundCard));
  EXPECT_FALSE(checked(kCommandSoundsNone));
  send(kCommandSoundsNone);
  EXPECT_EQ(soundOn, 0u);
  EXPECT_TRUE(checked(kCommandSoundsNone));
}

// Confirming the sheet stores every option, as closing the program does,
// and the database browser goes as it does then.
TEST_F(OptionCommands, TheEngineSheetStoresEveryOptionOnlyWhenConfirmed) {
  cc::gameFlowOptions.ponderEnabled = 0;
  send(kCommandBrowseDatabase);
  ASSERT_NE(frame->databaseBrowser().open(), nullptr);
  const wxWindowID browser = frame->databaseBrowser().open()->GetId();
  CProfileStore store;
  wxTEST_DIALOG(send(kCommandChessEngineConfiguration), ConfirmSheet(false));
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_FALSE(store.hasValue("Options", "Ponder"));
  store.close();
  EXPECT_NE(frame->databaseBrowser().open(), nullptr);

  // Small tables: the frame's own are cleared byte by byte otherwise.
  cc::hashSizeSetting = 1;
  cc::sizeHashTables(1);
  cc::hashTableRed[0].entries[0].hashLo = 3;
  wxTEST_DIALOG(send(kCommandChessEngineConfiguration), ConfirmSheet(true));
  EXPECT_EQ(cc::hashTableRed[0].entries[0].hashLo, 0u);  // the shown page applied
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Options", "Ponder", 7), 0);
  EXPECT_EQ(store.getInt("Options", "HTSize", 0), cc::hashSizeSetting);
  store.close();
  EXPECT_EQ(frame->databaseBrowser().open(), nullptr);
  test::flushGuiEvents();
  EXPECT_EQ(wxWindow::FindWindowById(browser), nullptr) << "the browser's window is still there";
  test::forgetTestDatabase();

  // Also while a search runs (its tables wait for it to unwind), never in
  // setup mode.
  cc::searchControl.programState = cc::StatePonder;
  EXPECT_TRUE(enabled(kCommandChessEngineConfiguration));
  cc::searchControl.programState = cc::StateIdle;
  runMenuCommand(*frame, kCommandSetupPosition);
  ASSERT_TRUE(frame->setupMode());
  EXPECT_FALSE(enabled(kCommandChessEngineConfiguration));
  EXPECT_FALSE(runMenuCommand(*frame, kCommandChessEngineConfiguration));
}

TEST_F(OptionCommands, ExitDuringASearchStopsItFirstAndStoresTheSettings) {
  cc::gameFlowOptions.ponderEnabled = 0;
  cc::searchControl.programState = cc::StateComputerMove;
  send(kCommandExit);
  ASSERT_EQ(mainFrame(), frame);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopExit);
  EXPECT_EQ(cc::searchControl.abortFlag, 1u);
  CProfileStore store;
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Options", "Ponder", 7), 0);
  store.close();

  cc::searchControl.programState = cc::StateIdle;
  cc::gameFlowOptions.ponderEnabled = 1;
  send(kCommandExit);
  frame = nullptr;  // destroyed by its close
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Options", "Ponder", 7), 1);
}

}  // namespace
}  // namespace zm
