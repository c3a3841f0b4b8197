// The engine's own switches behind the option commands: pondering and
// permanent analysis exclude each other on whichever path they change,
// "Save on each move" is the switch the engine reads, and the engine options
// sheet opened in the middle of a search lets the search find its tables as
// they were until it has unwound.
#include <gtest/gtest.h>

#include <functional>

#include <wx/testing.h>

#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/search/hash_memory.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/game/think.h"
#include "player/commands/command_table.h"
#include "player/commands/option_commands.h"
#include "player/frame/engine_settings.h"
#include "platform/settings/profile_store.h"
#include "player/sheets/engine_general_page.h"
#include "player/sheets/engine_page_controls.h"
#include "player/sheets/engine_property_sheet.h"
#include "player/sheets/engine_table_work.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"
#include "tests/player/sheets/engine_options_guard.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

// Four gigabytes, whatever this machine has: the table sizes the sheet asks
// for are judged against a known memory.
class PumpingHost : public cc::test::PumpingHost {
 public:
  std::uint64_t physicalMemory() override { return std::uint64_t{4} << 30; }
};

class OptionSwitchesTest : public test::FrameCommandTest {
 protected:
  void TearDown() override {
    cc::gameFlowOptions.permanentAnalysis = 0;
    cc::searchControl.stopReason = cc::StopNone;
    cc::searchControl.abortFlag = 0;
    FrameCommandTest::TearDown();  // hands the default options back
  }
  void send(int command) {
    wxCommandEvent event(wxEVT_MENU, toWxId(command));
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
    test::flushGuiEvents();
  }
  // Both switches as the engine sees them and as they are stored.
  void expectSwitches(std::uint32_t ponder, std::uint32_t analysis) {
    EXPECT_EQ(cc::gameFlowOptions.ponderEnabled, ponder);
    EXPECT_EQ(cc::gameFlowOptions.permanentAnalysis, analysis);
    FrameSettings stored;
    takeEngineOptions(stored);
    EXPECT_EQ(stored.engine.ponder, ponder);
    EXPECT_EQ(stored.engine.permanentAnalysis, analysis);
    EXPECT_EQ(frame->settings().engine.ponder, ponder);
    EXPECT_EQ(frame->settings().engine.permanentAnalysis, analysis);
  }

  test::EngineOptionsGuard guard;
  PumpingHost host;
};

TEST_F(OptionSwitchesTest, PonderingAndPermanentAnalysisNeverRunTogether) {
  // The computer thinks on its move: switching analysis on starts nothing.
  cc::searchControl.programState = cc::StateComputerMove;
  cc::gameFlowOptions.ponderEnabled = 1;
  send(kCommandPermanentAnalysis);
  expectSwitches(0, 1);
  send(kCommandPonder);
  expectSwitches(1, 0);
  send(kCommandPermanentAnalysis);
  expectSwitches(0, 1);
  cc::searchControl.programState = cc::StateIdle;
}

TEST_F(OptionSwitchesTest, AfterAGameAnalysisPonderingComesBackUnlessAnalysisWasSwitchedOn) {
  struct Case {
    bool ponderBefore;
    bool analysisSwitchedOn;
    std::uint32_t ponderAfter;
  };
  for (const Case c : {Case{1, false, 1}, Case{1, true, 0}, Case{0, false, 0}, Case{0, true, 0}}) {
    SCOPED_TRACE(testing::Message() << c.ponderBefore << " " << c.analysisSwitchedOn);
    cc::gameFlowOptions.permanentAnalysis = 0;
    frame->settings().engine.permanentAnalysis = 0;
    cc::gameFlowOptions.ponderEnabled = 0;  // as the analysis runs
    cc::searchControl.programState = cc::StateGameAnalysis;
    EXPECT_FALSE(menuCommandEnabled(*frame, kCommandPonder));
    if (c.analysisSwitchedOn) send(kCommandPermanentAnalysis);
    cc::searchControl.programState = cc::StateIdle;
    givePonderingBack(c.ponderBefore);
    expectSwitches(c.ponderAfter, c.analysisSwitchedOn ? 1 : 0);
    EXPECT_FALSE(cc::gameFlowOptions.ponderEnabled != 0 && cc::gameFlowOptions.permanentAnalysis != 0);
  }
}

TEST_F(OptionSwitchesTest, SaveOnEachMoveIsTheSwitchTheEngineReads) {
  FrameSettings s;
  s.engine.saveOnEachMove = 1;
  handEngineOptions(s);  // as at start-up
  EXPECT_EQ(cc::gameFlowOptions.saveOnEachMove, 1u);
  frame->settings().engine.saveOnEachMove = 1;
  EXPECT_TRUE(menuCommandChecked(*frame, kCommandSaveOnEachMove));

  send(kCommandSaveOnEachMove);
  EXPECT_EQ(cc::gameFlowOptions.saveOnEachMove, 0u);
  EXPECT_FALSE(menuCommandChecked(*frame, kCommandSaveOnEachMove));
  frame->saveAllSettings();
  CProfileStore store;
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Options", "Save on each move", 7), 0);
  store.close();

  send(kCommandSaveOnEachMove);
  EXPECT_EQ(cc::gameFlowOptions.saveOnEachMove, 1u);
  frame->saveAllSettings();
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Options", "Save on each move", 7), 1);
}

// OK with a new contempt and the same hash size, typed into the first page.
class ConfirmSheetWithContempt : public wxExpectModalBase<CEnginePropertySheet, ConfirmSheetWithContempt> {
 protected:
  int OnInvoked(CEnginePropertySheet* sheet) const override {
    setFieldText(sheet->generalPage(), kContemptRedField, "12");
    return sheet->applyShownPages() ? wxID_OK : wxID_CANCEL;
  }
};

TEST_F(OptionSwitchesTest, TheSheetOpenedInASearchLeavesItsTablesUntilItHasUnwound) {
  cc::hashSizeSetting = 1;
  cc::contemptRed = 0;
  cc::searchSettings.timeControlMode = cc::FixedDepth;
  cc::searchSettings.searchLevel = 3;
  cc::learningSettings.useLearning = 0;
  cc::learningSettings.learningEnabled = 0;
  bool enabledInSearch = false, ran = false, tablesWaited = false, storedInSearch = true;
  std::int32_t contemptInSearch = 0;
  host.duringSearch = [&] {
    enabledInSearch = menuCommandEnabled(*frame, kCommandChessEngineConfiguration);
    wxTEST_DIALOG(ran = runMenuCommand(*frame, kCommandChessEngineConfiguration), ConfirmSheetWithContempt());
    contemptInSearch = cc::contemptRed;
    tablesWaited = tableWorkWaiting();
    CProfileStore store;
    store.open(kPlayerProgramKey);
    storedInSearch = store.hasValue("Options", "Ponder");
    store.close();
  };
  cc::think(cc::ThinkComputerMove, 0);
  ASSERT_GT(host.pumped, 0);
  EXPECT_TRUE(enabledInSearch);
  EXPECT_TRUE(ran);
  EXPECT_EQ(contemptInSearch, 12) << "a plain value applies at once";
  EXPECT_TRUE(tablesWaited);
  EXPECT_FALSE(storedInSearch);

  ASSERT_EQ(cc::searchControl.programState, cc::StateIdle);
  runWaitingTableWork();
  EXPECT_FALSE(tableWorkWaiting());
  CProfileStore store;
  ASSERT_TRUE(store.open(kPlayerProgramKey));
  EXPECT_EQ(store.getInt("Options", "contemptRed", 0), 12);
}

}  // namespace
}  // namespace zm
