/*
 * Drives the level sheet through its widgets and the "Level" menu through the frame's commands.
 * The sheet tests open CLevelPropertySheet on fixed data, click and type as a player would, and
 * look at what applyNow passes to the callback, which the fixture collects. The command tests run
 * menu rows against a CMainWindow and read the outcome from the engine's global search settings,
 * program state and clock. Because that state is shared, the second fixture guards it and returns
 * the engine to idle before the frame goes. Both fixtures skip their tests when there is no
 * display.
 */
#include "player/commands/player_commands.h"
#include "player/sheets/level_sheet.h"

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "cc_engine/position/types.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "player/commands/command_table.h"
#include "player/commands/level_commands.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "tests/player/config_home.h"
#include "tests/player/gui_app.h"
#include "tests/support/game_guard.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

// The periods hold three numbers each, with the moves first and the seconds second. They and the
// exact switch are filled in although mode 2 is the depth mode, so a test can see that the sheet
// shows them anyway.
TimingPageData depthTwelve() {
  TimingPageData data;
  data.mode = 2;
  data.fixedDepth = 12;
  data.exact = 1;
  data.periods = {40, 3600, 0, 20, 1800, 0, 10, 600, 0};
  return data;
}

class LevelSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!test::ensureGuiApp()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    // The callback writes into a member of the fixture, so the sheet must be gone before the
    // fixture is; TearDown sees to that.
    sheet = new CLevelPropertySheet(nullptr, depthTwelve(), [this](const TimingPageData& d) {
      applied.push_back(d);
    });
  }
  void TearDown() override {
    // TearDown runs after a skipped SetUp too, and then there is no sheet. Destroy only schedules
    // the deletion of a top-level window, so the events are flushed afterwards to carry it out.
    if (sheet != nullptr) sheet->Destroy();
    test::flushGuiEvents();
  }
  // The cast is unchecked: the id must belong to a text field of this sheet.
  wxTextCtrl* edit(int id) { return static_cast<wxTextCtrl*>(sheet->FindWindow(id)); }
  wxRadioButton* radio(int id) { return static_cast<wxRadioButton*>(sheet->FindWindow(id)); }
  bool applyEnabled() { return sheet->FindWindow(wxID_APPLY)->IsEnabled(); }
  // SetValue on a radio button sends no event, so the one a real click would cause is built and
  // processed by hand. Without it the sheet would not learn of the new mode.
  void click(int radioId) {
    radio(radioId)->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, radioId);
    event.SetEventObject(radio(radioId));
    radio(radioId)->GetEventHandler()->ProcessEvent(event);
  }

  CLevelPropertySheet* sheet = nullptr;
  std::vector<TimingPageData> applied;
};

TEST_F(LevelSheet, OpensOnTheCurrentModeWithTheOthersDefaults) {
  EXPECT_EQ(sheet->GetTitle(), "Properties");
  EXPECT_TRUE(radio(kFixedDepthRadio)->GetValue());
  for (int other : {kTimePerMoveRadio, kGameTimeRadio, kPeriodsRadio}) EXPECT_FALSE(radio(other)->GetValue());
  EXPECT_TRUE(edit(kFixedDepthEdit)->IsEnabled());
  EXPECT_FALSE(edit(kSecondsPerMoveEdit)->IsEnabled());
  EXPECT_FALSE(edit(kPeriod1MovesEdit)->IsEnabled());
  // The exact switch belongs to the time-per-move mode, so it is disabled here, though its check
  // mark still shows the stored value.
  EXPECT_FALSE(sheet->FindWindow(kExactBox)->IsEnabled());
  // Depth 12 and the periods come from depthTwelve; the 5 minutes, 5 seconds a move and zero
  // increment are the defaults of TimingPageData.
  const std::pair<int, const char*> shown[] = {
      {kFixedDepthEdit, "12"},   {kGameMinutesEdit, "5"},     {kGameSecondsEdit, "0"},
      {kSecondsPerMoveEdit, "5"}, {kIncrementEdit, "0"},      {kPeriod1MovesEdit, "40"},
      {kPeriod1SecondsEdit, "3600"}, {kPeriod3SecondsEdit, "600"},
  };
  for (const auto& [id, text] : shown) EXPECT_EQ(edit(id)->GetValue(), text) << id;
  EXPECT_TRUE(static_cast<wxCheckBox*>(sheet->FindWindow(kExactBox))->GetValue());
  EXPECT_FALSE(applyEnabled());
}

// Choosing a mode or typing a period's number leaves Apply disabled, while typing the game minutes
// enables it, even with the periods mode chosen. The page still takes all of it when applied.
TEST_F(LevelSheet, OnlyTypingATimeOrADepthOffersApply) {
  click(kPeriodsRadio);
  EXPECT_TRUE(radio(kPeriodsRadio)->GetValue());
  EXPECT_FALSE(radio(kFixedDepthRadio)->GetValue());
  EXPECT_TRUE(edit(kPeriod2MovesEdit)->IsEnabled());
  EXPECT_FALSE(edit(kFixedDepthEdit)->IsEnabled());
  EXPECT_FALSE(applyEnabled());
  edit(kPeriod1MovesEdit)->SetValue("30");
  EXPECT_FALSE(applyEnabled());
  edit(kGameMinutesEdit)->SetValue("7");
  EXPECT_TRUE(applyEnabled());

  // applyNow works whatever the state of the button. It hands over the fields of the other modes
  // as well, hence the 7 game minutes next to mode 4, and then disables Apply again.
  ASSERT_TRUE(sheet->applyNow());
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].mode, 4);
  EXPECT_EQ(applied[0].periods[0], 30);
  EXPECT_EQ(applied[0].gameMinutes, 7);
  EXPECT_FALSE(applyEnabled());
  EXPECT_EQ(sheet->data(), applied[0]);
}

// Two checks stand before the callback: the text must be an integer, then the number must be in
// range. Either failure shows its prompt, returns false and passes nothing on.
TEST_F(LevelSheet, AFieldWithoutANumberOrOutOfRangeKeepsThePageOpen) {
  click(kPeriodsRadio);
  // Not digits-only, so any text can be typed there.
  edit(kPeriod2MovesEdit)->SetValue("many");
  // The hook answers the message box with OK in place of a player, and the test fails if no box
  // appears.
  wxTEST_DIALOG(EXPECT_FALSE(sheet->applyNow()),
                wxExpectModal<wxMessageDialog>(wxID_OK).Describe("integer prompt"));
  EXPECT_TRUE(applied.empty());
  // After the failure the chosen mode is already in the data, but the unreadable field leaves its
  // old number, 20.
  EXPECT_EQ(sheet->data().mode, 4);
  EXPECT_EQ(sheet->data().periods[3], 20);

  edit(kPeriod2MovesEdit)->SetValue("0");
  wxTEST_DIALOG(EXPECT_FALSE(sheet->applyNow()),
                wxExpectModal<wxMessageDialog>(wxID_OK).Describe("range prompt"));
  EXPECT_TRUE(applied.empty());
  edit(kPeriod2MovesEdit)->SetValue("25");
  EXPECT_TRUE(sheet->applyNow());
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].periods[3], 25);
}

// The "Level" popup through the frame's commands.
class LevelCommands : public ::testing::Test {
 protected:
  // Declared first, so it is built before the home and the host and destroyed after them.
  const cc::test::GameGuard engine;
  test::TemporaryConfigHome home;
  CMainWindow* frame = nullptr;
  cc::test::RecordingHost host_;

  void SetUp() override {
    if (!test::ensureGuiApp()) GTEST_SKIP() << "needs a display: run under xvfb-run";
    frame = new CMainWindow(playerCommands());
  }
  void TearDown() override {
    // A test may end in the analysis or computer-move state; the engine is made idle before the
    // frame is destroyed.
    cc::searchControl.programState = cc::StateIdle;
    if (frame != nullptr) frame->Destroy();
    test::flushGuiEvents();
  }
  void run(int command) { runMenuCommand(*frame, command); }
  bool checked(int command) { return menuCommandChecked(*frame, command); }
};

// The check mark follows the engine's current settings, not the last item run: a custom time that
// matches no item leaves all the game-time items unchecked.
TEST_F(LevelCommands, ItemsSetTheirControlAndCarryTheCheckMark) {
  run(kCommandLevel5SecondsMove);  // 5 seconds / move
  EXPECT_TRUE(checked(kCommandLevel5SecondsMove));
  EXPECT_FALSE(checked(kCommandLevel1SecondMove));
  EXPECT_EQ(currentTimingPageData().secondsPerMove, 5);
  EXPECT_EQ(currentTimingPageData().mode, 1);

  run(kCommandLevelAdvancedPlayer);  // Advanced player
  EXPECT_TRUE(checked(kCommandLevelAdvancedPlayer));
  EXPECT_FALSE(checked(kCommandLevel5SecondsMove));
  EXPECT_EQ(currentTimingPageData().fixedDepth, 12);

  run(kCommandLevel5MinGame);  // 5 min / game
  EXPECT_TRUE(checked(kCommandLevel5MinGame));
  EXPECT_EQ(cc::gameClock.timeMs[0], 300000u);
  // Five minutes and a half is no item's time.
  TimingPageData custom = currentTimingPageData();
  // The minutes stay at 5 but the total becomes 330000 ms, so comparing minutes alone would
  // wrongly check the 5 min item.
  custom.gameSeconds = 30;
  applyLevelDialog(&custom);
  for (int item : {kCommandLevel2MinGame, kCommandLevel5MinGame, kCommandLevel10MinGame,
                   kCommandLevel20MinGame, kCommandLevel30MinGame, kCommandLevel1HourGame})
    EXPECT_FALSE(checked(item)) << item;
}

// A fixed depth changes how the engine searches and leaves the clock as it is, whereas Infinite
// resets it.
TEST_F(LevelCommands, ALevelKeepsTheRunningGameClock) {
  run(kCommandLevel10MinGame);  // 10 min / game
  host_.ticks = 100;
  cc::gameClock.switchSide(cc::Red);
  host_.ticks = 5100;
  cc::gameClock.switchSide(cc::Black);
  const std::uint32_t redLeft = cc::gameClock.timeMs[0];
  // Red's turn lasts from tick 100 to tick 5100, so 5000 ms come off the 600000 of a ten-minute
  // game.
  ASSERT_EQ(redLeft, 595000u);
  run(kCommandLevelMiddlePlayer);  // Middle player
  EXPECT_EQ(cc::searchSettings.timeControlMode, cc::FixedDepth);
  EXPECT_EQ(cc::searchSettings.searchLevel, 8);
  EXPECT_EQ(cc::gameClock.mode, cc::THorloge::SuddenDeath);
  EXPECT_EQ(cc::gameClock.timeMs[0], redLeft);

  run(kCommandLevelInfinite);  // Infinite starts both clocks again
  // Infinite is stored as depth 127, and the clock returns to its full ten minutes with neither
  // side running.
  EXPECT_EQ(cc::searchSettings.searchLevel, 127);
  EXPECT_EQ(cc::gameClock.timeMs[0], 600000u);
  EXPECT_EQ(cc::gameClock.runningSide, -1);
}

TEST_F(LevelCommands, EveryItemIsDisabledWhileAGameIsAnalysed) {
  const int items[] = {kCommandLevelFirstSteps1, kCommandLevelFirstSteps2, kCommandLevelFirstSteps3,
                       kCommandLevelBeginnerElo1350, kCommandLevelBeginnerElo1400,
                       kCommandLevelBeginnerElo1450, kCommandLevelBeginnerElo1500,
                       kCommandLevelBeginnerElo1550, kCommandLevelBeginnerElo1600, kCommandLevelMiddlePlayer,
                       kCommandLevelConfirmedPlayer, kCommandLevelAdvancedPlayer, kCommandLevelInfinite,
                       kCommandLevel1SecondMove, kCommandLevel2SecondsMove, kCommandLevel5SecondsMove,
                       kCommandLevel10SecondsMove, kCommandLevel20SecondsMove, kCommandLevel2MinGame,
                       kCommandLevel5MinGame, kCommandLevel10MinGame, kCommandLevel20MinGame,
                       kCommandLevel30MinGame, kCommandLevel1HourGame, kCommandLevelCustom};
  // Checked before the state changes, so that the disabling below can be put down to the analysis
  // alone.
  for (int item : items) EXPECT_TRUE(menuCommandEnabled(*frame, item)) << item;
  run(kCommandLevelAdvancedPlayer);
  cc::searchControl.programState = cc::StateGameAnalysis;
  for (int item : items) EXPECT_FALSE(menuCommandEnabled(*frame, item)) << item;
  // An accelerator reaches the row anyway: it does nothing.
  findMenuCommand(kCommandLevelFirstSteps1)->run(*frame);
  // Running the row directly passes by the enabled check, so the command itself must refuse; the
  // level stays at the 12 set before the analysis.
  EXPECT_EQ(cc::searchSettings.searchLevel, 12);
  // An ordinary search does not lock the levels; the analysis state does.
  cc::searchControl.programState = cc::StateComputerMove;
  EXPECT_TRUE(menuCommandEnabled(*frame, kCommandLevelFirstSteps1));
}

}  // namespace
}  // namespace zm
