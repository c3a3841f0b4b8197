// "Analyze a game..." through the frame's command table: when it may run,
// the dialog's answer, and the same command stopping the analysis from
// inside the analysis's own message pump.
#include <gtest/gtest.h>

#include <algorithm>

#include <wx/testing.h>
#include <wx/textctrl.h>

#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/game/think.h"
#include "cc_engine/search/time_poll.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/dialogs/game_analysis_dialog.h"
#include "player/text/command_ids.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

// Answers the dialog: OK over the whole game with the time given, or Cancel.
class AnswerAnalysis : public wxExpectModalBase<CAnalyseDialog, AnswerAnalysis> {
 public:
  explicit AnswerAnalysis(const char* seconds) : seconds_(seconds) {}

 protected:
  int OnInvoked(CAnalyseDialog* dialog) const override {
    if (seconds_ == nullptr) return wxID_CANCEL;
    static_cast<wxTextCtrl*>(dialog->FindWindow(kAnalysisTimeEdit))->ChangeValue(seconds_);
    return dialog->accept() ? wxID_OK : wxID_CANCEL;
  }

 private:
  const char* seconds_;
};

// Enters the command again from the first pump of the analysis, as a second
// click on the menu item would.
class StopFromPumpHost : public cc::test::RecordingHost {
 public:
  void pumpMessages() override {
    if (cc::searchControl.programState == cc::StateGameAnalysis && !ran) {
      ponderSeen = cc::gameFlowOptions.ponderEnabled;
      ran = runMenuCommand(*frame, kCommandAnalyzeAGame);
    }
    if (ran && ++pumpsAfter > 200) cc::searchControl.abortFlag = 1;  // never hang the run
  }
  CMainWindow* frame = nullptr;
  bool ran = false;
  int pumpsAfter = 0;
  std::uint32_t ponderSeen = 9;
};

class AnalysisCommand : public test::FrameCommandTest {
 protected:
  void TearDown() override {
    cc::gameFlowOptions.ponderEnabled = savedPonder;
    cc::searchControl.stopReason = cc::StopNone;
    cc::searchControl.abortFlag = 0;
    frame->autoReplay().running = false;
    test::FrameCommandTest::TearDown();
  }
  bool enabled() const { return menuCommandEnabled(*frame, kCommandAnalyzeAGame); }

  std::uint32_t savedPonder = cc::gameFlowOptions.ponderEnabled;
};

TEST_F(AnalysisCommand, NeedsAGameAndAnIdleEngineButStopsAGameAnalysis) {
  EXPECT_FALSE(enabled()) << "an empty game";
  playMoves({"h2e2", "h9g7", "h0g2", "i9h9"});
  EXPECT_TRUE(enabled());

  frame->autoReplay().start();
  EXPECT_FALSE(enabled()) << "during an automatic replay";
  frame->autoReplay().running = false;

  for (const cc::ProgramState busy : {cc::StateComputerMove, cc::StatePonder, cc::StatePermanentAnalysis}) {
    cc::searchControl.programState = busy;
    EXPECT_FALSE(enabled()) << "engine state " << busy;
  }
  cc::searchControl.programState = cc::StateGameAnalysis;
  EXPECT_TRUE(enabled());
  cc::searchControl.programState = cc::StateIdle;
}

TEST_F(AnalysisCommand, CancelRunsNothing) {
  playMoves({"h2e2", "h9g7"});
  StopFromPumpHost host;
  host.frame = frame;
  wxTEST_DIALOG(EXPECT_TRUE(runMenuCommand(*frame, kCommandAnalyzeAGame)), AnswerAnalysis(nullptr));
  EXPECT_FALSE(host.ran) << "an analysis ran";
  EXPECT_EQ(cc::gamePly, 2);
}

TEST_F(AnalysisCommand, TheCommandEnteredAgainStopsTheAnalysisAndPonderingComesBack) {
  playMoves({"h2e2", "h9g7", "h0g2", "i9h9", "i0h0", "b9c7"});
  cc::gameFlowOptions.ponderEnabled = 1;
  cc::searchControl.nodePollStep = 200;
  StopFromPumpHost host;
  host.frame = frame;
  // A minute a move: only the stop ends the analysis in time.
  wxTEST_DIALOG(EXPECT_TRUE(runMenuCommand(*frame, kCommandAnalyzeAGame)), AnswerAnalysis("60"));
  cc::searchControl.nodePollStep = cc::kDefaultNodePollStep;

  EXPECT_TRUE(host.ran);
  EXPECT_EQ(host.ponderSeen, 0u) << "pondering is off during the analysis";
  EXPECT_LE(host.pumpsAfter, 200) << "the analysis went on after the stop";
  EXPECT_EQ(cc::gameFlowOptions.ponderEnabled, 1u);
  EXPECT_EQ(cc::searchControl.programState, cc::StateIdle);
  EXPECT_EQ(cc::gameLength, 6) << "the game is left whole";
  // The board shows the game again, not the last position the engine judged.
  const BoardScene& shown = frame->boardCanvas()->scene();
  EXPECT_TRUE(std::equal(std::begin(cc::gameBoard), std::end(cc::gameBoard), std::begin(shown.board)));
}

}  // namespace
}  // namespace zm
