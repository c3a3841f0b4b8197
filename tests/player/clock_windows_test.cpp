#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/testing.h>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "player/dialogs/set_time_dialog.h"
#include "player/windows/clock_commands.h"
#include "player/windows/clock_face.h"
#include "player/windows/clock_text.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/mini_clock_window.h"
#include "tests/player/config_home.h"
#include "tests/player/gui_app.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

constexpr std::uint32_t hms(std::uint32_t h, std::uint32_t m, std::uint32_t s) {
  return ((h * 60 + m) * 60 + s) * 1000;
}

// Red's turn is running (1:01 of it); black's last turn took 5 s.
cc::THorloge runningClock() {
  cc::THorloge clock;
  clock.mode = cc::THorloge::CountUp;
  clock.timeMs[0] = 0;
  clock.timeMs[1] = hms(1, 2, 5);
  clock.runningSide = 0;
  clock.elapsedMs = hms(0, 1, 1);
  clock.lastElapsedMs = hms(0, 0, 5);
  clock.pliesLeft = 7;
  return clock;
}

TEST(MiniClockTexts, TopRowIsTheSideAtTheTopOfTheBoard) {
  const cc::THorloge clock = runningClock();
  const MiniClockTexts upright = miniClockTexts(clock, false);
  EXPECT_EQ(upright.sides, (std::array<int, 2>{1, 0}));
  EXPECT_EQ(upright.clocks, (std::array<std::string, 2>{"01:02:05", "00:01:01"}));
  EXPECT_EQ(upright.turns, (std::array<std::string, 2>{"00:05", "01:01"}));

  const MiniClockTexts rotated = miniClockTexts(clock, true);
  EXPECT_EQ(rotated.sides, (std::array<int, 2>{0, 1}));
  EXPECT_EQ(rotated.clocks, (std::array<std::string, 2>{"00:01:01", "01:02:05"}));
  EXPECT_EQ(rotated.turns, (std::array<std::string, 2>{"01:01", "00:05"}));
  EXPECT_STREQ(clockSideName(0)[kEnglish], "Red");
  EXPECT_STREQ(clockSideName(1)[kEnglish], "Black");
}

TEST(MiniClockTexts, PliesLeftCountOnlyUnderPeriodsOfMoves) {
  cc::THorloge clock = runningClock();
  for (const auto mode : {cc::THorloge::CountUp, cc::THorloge::SuddenDeath}) {
    clock.mode = mode;  // a count left over from an earlier mode must not show
    EXPECT_EQ(miniClockTexts(clock, false).moves, "Moves = 0") << mode;
  }
  clock.mode = cc::THorloge::Periods;
  EXPECT_EQ(miniClockTexts(clock, false).moves, "Moves = 7");
}

TEST(ClockDigits, SegmentsOfEachDigitAndNoneBeyondTheTable) {
  const int litCounts[10] = {6, 2, 5, 5, 4, 5, 6, 3, 7, 6};
  for (int d = 0; d < 10; ++d) EXPECT_EQ(__builtin_popcount(litSegments(d)), litCounts[d]) << d;
  for (const int v : {-1, 10, 15, 99, 1000}) EXPECT_EQ(litSegments(v), 0u) << v;
}

// A point well inside each segment of the 40 x 66 cell.
const wxPoint kSegmentCentres[kSegmentCount] = {{20, 4},  {3, 17},  {37, 17}, {3, 49},
                                                    {37, 49}, {20, 63}, {20, 32}};

bool isDigitInk(const wxImage& image, wxPoint p) {
  return image.GetRed(p.x, p.y) == kDigitGrey && image.GetGreen(p.x, p.y) == kDigitGrey;
}

// At 311 x 180 the face's units are pixels, so a cell point lands at origin +
// point exactly.
void expectDigit(const wxImage& face, int position, int row, int value) {
  const wxPoint origin = digitOrigin(position, row, 311, 180);
  for (int s = 0; s < kSegmentCount; ++s) {
    const wxPoint p = origin + kSegmentCentres[s];
    EXPECT_EQ(isDigitInk(face, p), (litSegments(value) >> s & 1) != 0)
        << "digit " << value << " segment " << s << " at " << p.x << "," << p.y;
  }
}

class ClockFace : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run"; }
};

TEST_F(ClockFace, LightsExactlyTheSegmentsOfEachDigit) {
  cc::THorloge clock;
  for (int d = 0; d < 10; ++d) {
    clock.timeMs[1] = hms(0, 0, d);  // black: the top row's seconds
    clock.timeMs[0] = hms(0, 0, 9 - d);
    const wxImage face = drawClockFace(clock, false, 0, 311, 180).ConvertToImage();
    expectDigit(face, 6, 1, d);
    expectDigit(face, 6, 2, 9 - d);
    expectDigit(face, 5, 1, 0);
  }
}

TEST_F(ClockFace, RotationMovesRedToTheTopRow) {
  cc::THorloge clock;
  clock.timeMs[0] = hms(1, 2, 5);
  clock.timeMs[1] = hms(0, 0, 0);
  const wxImage upright = drawClockFace(clock, false, 0, 311, 180).ConvertToImage();
  const wxImage rotated = drawClockFace(clock, true, 0, 311, 180).ConvertToImage();
  const int red[6] = {0, 1, 0, 2, 0, 5};
  for (int p = 1; p <= 6; ++p) {
    expectDigit(upright, p, 2, red[p - 1]);
    expectDigit(upright, p, 1, 0);
    expectDigit(rotated, p, 1, red[p - 1]);
    expectDigit(rotated, p, 2, 0);
  }
}

TEST_F(ClockFace, HundredHoursLeaveTheTensCellBlankAndPlainBoardsFill) {
  cc::THorloge clock;
  clock.timeMs[1] = hms(123, 0, 0);
  const wxImage face = drawClockFace(clock, false, 3, 311, 180).ConvertToImage();
  // Only the lower segments: the name above the digits may reach the top ones.
  const wxPoint origin = digitOrigin(1, 1, 311, 180);
  for (const int s : {kLowerLeft, kLowerRight, kBottom, kMiddle})
    EXPECT_FALSE(isDigitInk(face, origin + kSegmentCentres[s])) << s;
  expectDigit(face, 2, 1, 3);
  // Board type 3 is plain grey; a type with a picture falls back to type 0's colour.
  EXPECT_EQ(face.GetRed(150, 170), 210);
  EXPECT_EQ(boardTypeColour(9), boardTypeColour(0));
  // A face can never be smaller than a pixel, whatever size it is asked for.
  EXPECT_TRUE(drawClockFace(clock, true, 0, 0, -5).IsOk());
}

class ClockWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
    saved = cc::gameClock;
    cc::gameClock = runningClock();
  }
  void TearDown() override {
    closeDigitalClock();
    closeMiniClock();
    test::flushGuiEvents();
    setTimeDialogRunner = runSetTimeDialog;
    cc::gameClock = saved;
  }
  test::TemporaryConfigHome home;
  cc::test::RecordingHost host;
  cc::THorloge saved;
};

void sendCommand(wxWindow* window, int command) {
  wxCommandEvent event(wxEVT_MENU, command);
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

TEST_F(ClockWindows, OpenShowTheClockAndClearTheirPointerOnClose) {
  CMiniClockDialog* mini = openMiniClock(nullptr);
  CDigitalClock* digital = openDigitalClock(nullptr);
  ASSERT_EQ(miniClockWindow, mini);
  ASSERT_EQ(digitalClockWindow, digital);
  EXPECT_EQ(openMiniClock(nullptr), mini);  // a second open raises the same window

  refreshClockWindows(true);
  EXPECT_EQ(mini->text(kMiniClockTopName), "Red");
  EXPECT_EQ(mini->text(kMiniClockTopTime), "00:01:01");
  EXPECT_EQ(mini->text(kMiniClockTopTurn), "01:01");
  EXPECT_EQ(mini->text(kMiniClockBottomName), "Black");
  EXPECT_EQ(mini->text(kMiniClockBottomTime), "01:02:05");
  EXPECT_EQ(mini->text(kMiniClockMoves), "Moves = 0");
  EXPECT_TRUE(digital->rotation());
  EXPECT_GE(digital->GetSize().x, 160);
  const wxSize client = digital->GetClientSize();
  EXPECT_EQ(digital->face().GetSize(), client);

  closeMiniClock();
  closeDigitalClock();
  test::flushGuiEvents();
  EXPECT_EQ(miniClockWindow, nullptr);
  EXPECT_EQ(digitalClockWindow, nullptr);
  refreshClockWindows(false);  // with both closed: nothing to reach
}

TEST_F(ClockWindows, PauseHoldsTheTurnAndResumeContinuesIt) {
  CMiniClockDialog* mini = openMiniClock(nullptr);
  host.ticks = 500000;
  sendCommand(mini, kClockPauseCommand);
  EXPECT_EQ(cc::gameClock.paused, 1u);
  host.ticks += 30000;  // time spent paused is not charged
  cc::gameClock.refreshElapsed(host.ticks);
  EXPECT_EQ(mini->text(kMiniClockBottomTurn), "01:01");
  sendCommand(mini, kClockPauseCommand);
  EXPECT_EQ(cc::gameClock.paused, 0u);
  host.ticks += 2000;
  cc::gameClock.refreshElapsed(host.ticks);
  refreshClockWindows(false);
  EXPECT_EQ(mini->text(kMiniClockBottomTurn), "01:03");
}

TEST_F(ClockWindows, SetTimeRefreshesBothWindowsWhateverTheDialogAnswers) {
  CMiniClockDialog* mini = openMiniClock(nullptr);
  openDigitalClock(nullptr);
  static int runs = 0;
  runs = 0;
  // A cancelled dialog that still changed nothing but the clock underneath.
  setTimeDialogRunner = [](wxWindow*) {
    ++runs;
    cc::gameClock.timeMs[1] = hms(2, 0, 0);
  };
  sendCommand(digitalClockWindow, kClockSetTimeCommand);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(mini->text(kMiniClockTopTime), "02:00:00");
}

TEST_F(ClockWindows, SetTimeIsOfferedOutsideASearchAndOpensTheProgramsDialog) {
  CMiniClockDialog* mini = openMiniClock(nullptr);
  EXPECT_TRUE(clockMenu()->IsEnabled(kClockSetTimeCommand));
  EXPECT_FALSE(clockMenu()->IsChecked(kClockPauseCommand));
  // Its modal loop would nest in the search's pump.
  cc::searchControl.programState = cc::ThinkComputerMove;
  EXPECT_FALSE(clockMenu()->IsEnabled(kClockSetTimeCommand));
  sendCommand(mini, kClockSetTimeCommand);  // an accelerator's way in: nothing opens
  cc::searchControl.programState = cc::kIdle;

  cc::gameClock.timeMs[1] = hms(3, 0, 0);  // changed under the dialog, shown after it
  wxTEST_DIALOG(sendCommand(mini, kClockSetTimeCommand), wxExpectDismissableModal<CSetTimeDialog>(wxID_CANCEL));
  EXPECT_EQ(mini->text(kMiniClockTopTime), "03:00:00");
}

// Set time in each state of the engine: at once while idle; while the engine
// ponders or analyses the position, once that search has stopped (it starts
// again after the dialog); while it thinks on its own move or analyses a
// game, or a command already waits for a stop, the item waits.
TEST_F(ClockWindows, SetTimeWaitsOnlyForTheEnginesOwnThinking) {
  struct Case {
    std::uint32_t state;
    std::uint32_t pendingStop;
    SetTimeWay way;
  };
  const Case cases[] = {
      {cc::kIdle, cc::StopNone, SetTimeWay::Now},
      {cc::ThinkComputerMove, cc::StopNone, SetTimeWay::Wait},
      {cc::ThinkPonder, cc::StopNone, SetTimeWay::StopAndRestart},
      {cc::ThinkGameAnalysis, cc::StopNone, SetTimeWay::Wait},
      {cc::ThinkPermanentAnalysis, cc::StopNone, SetTimeWay::StopAndRestart},
      {cc::kHintState, cc::StopNone, SetTimeWay::Wait},
      {cc::ThinkPonder, cc::StopNewGame, SetTimeWay::Wait},
      {cc::ThinkPermanentAnalysis, cc::StopTakeBack, SetTimeWay::Wait},
  };
  for (const Case& c : cases) {
    cc::searchControl.programState = c.state;
    cc::searchControl.stopReason = c.pendingStop;
    EXPECT_EQ(setTimeWay(), c.way) << c.state << " " << c.pendingStop;
    EXPECT_EQ(clockMenu()->IsEnabled(kClockSetTimeCommand), c.way != SetTimeWay::Wait) << c.state;
    EXPECT_TRUE(clockMenu()->IsEnabled(kClockPauseCommand)) << c.state;
  }
  cc::searchControl.programState = cc::kIdle;
  cc::cancelStop();
}

}  // namespace
}  // namespace zm
