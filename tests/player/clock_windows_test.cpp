#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/menu.h>
#include <wx/testing.h>

#include <functional>
#include <vector>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/think.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "player/dialogs/set_time_dialog.h"
#include "player/imaging/pictures.h"
#include "player/windows/board_background.h"
#include "player/windows/clock_commands.h"
#include "player/windows/clock_face.h"
#include "player/windows/clock_text.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/mini_clock_window.h"
#include "tests/player/config_home.h"
#include "tests/player/gui_app.h"
#include "tests/support/game_guard.h"
#include "tests/support/positions.h"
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

// The face stands on the board's picture, tiled at its own size from the
// top-left corner; a plain type fills its colour, and a type without a
// picture type 0's.
TEST_F(ClockFace, TheBoardsPictureIsTiledBehindTheDigits) {
  CGdiPlusBitmapResource texture;
  ASSERT_TRUE(texture.load(262));  // board type 15's picture
  const wxImage& tile = texture.image();
  ASSERT_EQ(tile.GetWidth(), 160);
  cc::THorloge clock;
  const wxImage face = drawClockFace(clock, false, 15, 622, 360).ConvertToImage();
  // Right of the last digit, between the rows and below them: background.
  for (const wxPoint p : {wxPoint(610, 190), wxPoint(450, 192), wxPoint(250, 350)}) {
    const wxPoint inTile(p.x % tile.GetWidth(), p.y % tile.GetHeight());
    EXPECT_EQ(face.GetRed(p.x, p.y), tile.GetRed(inTile.x, inTile.y)) << p.x << "," << p.y;
    EXPECT_EQ(face.GetGreen(p.x, p.y), tile.GetGreen(inTile.x, inTile.y)) << p.x << "," << p.y;
    EXPECT_EQ(face.GetBlue(p.x, p.y), tile.GetBlue(inTile.x, inTile.y)) << p.x << "," << p.y;
  }
  const wxImage plain = drawClockFace(clock, false, 4, 622, 360).ConvertToImage();
  EXPECT_EQ(wxColour(plain.GetRed(610, 190), plain.GetGreen(610, 190), plain.GetBlue(610, 190)), boardTypeColour(4));
  const wxImage none = drawClockFace(clock, false, 40, 622, 360).ConvertToImage();
  EXPECT_EQ(wxColour(none.GetRed(610, 190), none.GetGreen(610, 190), none.GetBlue(610, 190)), boardTypeColour(0));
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
    closeDigitalClock(windows);
    closeMiniClock(windows);
    test::flushGuiEvents();
    setTimeDialogRunner = runSetTimeDialog;
    cc::gameClock = saved;
  }
  test::TemporaryConfigHome home;
  cc::test::RecordingHost host;
  cc::THorloge saved;
  ToolWindowSet windows;
};

void sendCommand(wxWindow* window, int command) {
  wxCommandEvent event(wxEVT_MENU, command);
  event.SetEventObject(window);
  window->GetEventHandler()->ProcessEvent(event);
}

TEST_F(ClockWindows, OpenShowTheClockAndClearTheirPointerOnClose) {
  CMiniClockDialog* mini = openMiniClock(windows, nullptr);
  CDigitalClock* digital = openDigitalClock(windows, nullptr);
  ASSERT_EQ(windows.find<CMiniClockDialog>(), mini);
  ASSERT_EQ(windows.find<CDigitalClock>(), digital);
  EXPECT_EQ(openMiniClock(windows, nullptr), mini);  // a second open raises the same window

  refreshClockWindows(windows, true);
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

  closeMiniClock(windows);
  closeDigitalClock(windows);
  test::flushGuiEvents();
  EXPECT_EQ(windows.find<CMiniClockDialog>(), nullptr);
  EXPECT_EQ(windows.find<CDigitalClock>(), nullptr);
  refreshClockWindows(windows, false);  // with both closed: nothing to reach
}

TEST_F(ClockWindows, PauseHoldsTheTurnAndResumeContinuesIt) {
  CMiniClockDialog* mini = openMiniClock(windows, nullptr);
  // A search brings the turn's time up to date as it polls, while the
  // windows follow only on the frame's timer: the pause shows the time it
  // holds at once.
  cc::gameClock.startTick = 500000;
  host.ticks = 500000 + hms(0, 1, 4);
  cc::gameClock.refreshElapsed(host.ticks);
  EXPECT_EQ(mini->text(kMiniClockBottomTurn), "01:01");
  sendCommand(mini, kClockPauseCommand);
  EXPECT_EQ(cc::gameClock.paused, 1u);
  EXPECT_EQ(mini->text(kMiniClockBottomTurn), "01:04");
  host.ticks += 30000;  // time spent paused is not charged
  cc::gameClock.refreshElapsed(host.ticks);
  refreshClockWindows(windows, false);
  EXPECT_EQ(mini->text(kMiniClockBottomTurn), "01:04");
  sendCommand(mini, kClockPauseCommand);
  EXPECT_EQ(cc::gameClock.paused, 0u);
  host.ticks += 2000;
  cc::gameClock.refreshElapsed(host.ticks);
  refreshClockWindows(windows, false);
  EXPECT_EQ(mini->text(kMiniClockBottomTurn), "01:06");
}

TEST_F(ClockWindows, SetTimeRefreshesBothWindowsWhateverTheDialogAnswers) {
  CMiniClockDialog* mini = openMiniClock(windows, nullptr);
  openDigitalClock(windows, nullptr);
  static int runs = 0;
  runs = 0;
  // A cancelled dialog that still changed nothing but the clock underneath.
  setTimeDialogRunner = [](wxWindow*) {
    ++runs;
    cc::gameClock.timeMs[1] = hms(2, 0, 0);
  };
  sendCommand(windows.find<CDigitalClock>(), kClockSetTimeCommand);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(mini->text(kMiniClockTopTime), "02:00:00");
}

TEST_F(ClockWindows, SetTimeOpensTheProgramsDialog) {
  CMiniClockDialog* mini = openMiniClock(windows, nullptr);
  EXPECT_FALSE(clockMenu()->IsChecked(kClockPauseCommand));
  cc::gameClock.timeMs[1] = hms(3, 0, 0);  // changed under the dialog, shown after it
  wxTEST_DIALOG(sendCommand(mini, kClockSetTimeCommand), wxExpectDismissableModal<CSetTimeDialog>(wxID_CANCEL));
  EXPECT_EQ(mini->text(kMiniClockTopTime), "03:00:00");
}

// Both items are offered whatever the engine does, a stop already asked for
// included.
TEST_F(ClockWindows, SetTimeAndPauseAreOfferedInEveryState) {
  struct Case {
    cc::ProgramState state;
    cc::StopReason pendingStop;
  };
  const Case cases[] = {
      {cc::StateIdle, cc::StopNone},           {cc::StateComputerMove, cc::StopNone},
      {cc::StatePonder, cc::StopNone},     {cc::StateGameAnalysis, cc::StopNone},
      {cc::StatePermanentAnalysis, cc::StopNone}, {cc::StateHint, cc::StopNone},
      {cc::StatePonder, cc::StopNewGame},  {cc::StatePermanentAnalysis, cc::StopTakeBack},
  };
  for (const Case& c : cases) {
    cc::searchControl.programState = c.state;
    cc::searchControl.stopReason = c.pendingStop;
    EXPECT_TRUE(clockMenu()->IsEnabled(kClockSetTimeCommand)) << c.state << " " << c.pendingStop;
    EXPECT_TRUE(clockMenu()->IsEnabled(kClockPauseCommand)) << c.state << " " << c.pendingStop;
  }
  cc::searchControl.programState = cc::StateIdle;
  cc::cancelStop();
  setTimeDialogRunner = nullptr;  // the dialog a test has taken away
  EXPECT_FALSE(clockMenu()->IsEnabled(kClockSetTimeCommand));
}

// "Set time" given in the middle of a search: the dialog runs from the
// search's message pump, the search waits for it and then goes on as if
// nothing had happened; nothing stops it.
class SetTimeInsideASearch : public ClockWindows {
 protected:
  // Gives the command once the search has begun to deepen; then lets a
  // search that would never end by itself run a little further and stops it.
  class Host : public cc::test::RecordingHost {
   public:
    void pumpMessages() override {
      ++pumps;
      if (!given && cc::iterationDepth >= 2) {
        given = true;
        sendCommand(window, kClockSetTimeCommand);
        pumpsAtReturn = pumps;
        depthAtReturn = cc::iterationDepth;
      } else if (given && stopAfterwards && pumps > pumpsAtReturn + 30) {
        cc::searchControl.abortFlag = 1;
      }
    }
    wxWindow* window = nullptr;
    bool stopAfterwards = false;
    bool given = false;
    int pumps = 0;
    int pumpsAtReturn = 0;
    std::int32_t depthAtReturn = 0;
  };

  void SetUp() override {
    ClockWindows::SetUp();
    if (HasFatalFailure()) return;
    cc::test::setStartPosition();
    cc::refreshGameBoard();
    cc::searchControl.nodePollStep = 100;
    cc::searchSettings.timeControlMode = cc::FixedDepth;
    cc::searchSettings.searchLevel = 4;
    seen.clear();
    setTimeDialogRunner = [](wxWindow*) {
      seen.push_back(cc::searchControl.programState);
      cc::gameClock.timeMs[1] = hms(4, 5, 6);
    };
  }

  const cc::test::GameGuard engine;
  static inline std::vector<cc::ProgramState> seen;  // the engine's state at each dialog
};

TEST_F(SetTimeInsideASearch, TheSearchWaitsForTheDialogAndGoesOn) {
  CMiniClockDialog* mini = openMiniClock(windows, nullptr);
  struct Case {
    const char* search;
    cc::ProgramState state;
    std::function<void()> run;
    bool endsByItself;  // at its depth; the others run until stopped
  };
  const Case cases[] = {
      {"the computer's move", cc::StateComputerMove, [] { cc::think(cc::ThinkComputerMove, 0); }, true},
      {"pondering", cc::StatePonder,
       [] {
         cc::ponderMove = cc::test::mv("h2e2");
         cc::think(cc::ThinkPonder, 0);
       },
       false},
      {"permanent analysis", cc::StatePermanentAnalysis, [] { cc::think(cc::ThinkPermanentAnalysis, 0); }, false},
      {"a hint", cc::StateHint, [] { cc::thinkForHint(); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    seen.clear();
    cc::gameClock.timeMs[1] = 0;
    Host searchHost;
    searchHost.window = mini;
    searchHost.stopAfterwards = !c.endsByItself;
    c.run();
    ASSERT_TRUE(searchHost.given);
    EXPECT_EQ(seen, std::vector<cc::ProgramState>{c.state}) << "the dialog did not run inside the search";
    EXPECT_EQ(mini->text(kMiniClockTopTime), "04:05:06");
    EXPECT_EQ(cc::searchControl.stopReason, cc::StopNone);
    EXPECT_GT(searchHost.pumps, searchHost.pumpsAtReturn) << "the search ended with the dialog";
    EXPECT_GT(cc::iterationDepth, searchHost.depthAtReturn) << "it went no deeper after the dialog";
    cc::searchControl.abortFlag = 0;
    cc::searchControl.programState = cc::StateIdle;
    cc::ponderMove = 0;
  }
}

}  // namespace
}  // namespace zm
