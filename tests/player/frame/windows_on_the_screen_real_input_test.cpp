// Where the program puts its windows, as a user meets it on screens of
// several sizes under a window manager, driven with the pointer and the keys:
// the board's frame at a stored size the screen can hold, the tool windows
// beside a board made larger and beside setup's wider frame, else below it
// when the column beside is too narrow, and every window the program places
// whole on the screen's work area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include "cc_engine/game/move_commands.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "player/program/program_start.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "player/windows/game_status_window.h"
#include "tests/player/board/board_points.h"
#include "tests/player/frame/file_dialog_keys.h"
#include "tests/player/frame/frame_fits_board.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"
#include "tests/support/steps.h"

namespace zm {
namespace {

using test::clickAt;
using test::screenPointOf;
using test::waitFor;

constexpr const char* kCaseVariable = "ZM_TEST_SCREEN_CASE";

// One screen and what the user does on it. On each, setup's palette makes
// the frame too wide for the Thinking window to stand beside it.
struct ScreenCase {
  const char* name;
  int width, height;
  int storedSize;       // the board size the settings hold
  int startSize;        // the size the frame opens at
  int grownSize;        // the size the user then chooses (0: none)
  bool gameWithNames;   // a game whose players are named loaded, its information
                        // stored where a larger screen left it
};

constexpr ScreenCase kCases[] = {
    {"size1", 1080, 1000, 1, 1, 0, false},
    // The Preferences menu's "Big".
    {"size2", 1280, 1250, 1, 1, 2, false},
    // The screen cannot hold size 4, nor has it room for the Thinking window
    // below setup's frame.
    {"size3", 1600, 1200, 4, 3, 0, true},
    // The toolbar's "Change board size".
    {"size4", 2000, 2200, 3, 3, 4, false},
    {"size5", 2600, 2500, 5, 5, 0, false},
};

class WindowsOnTheScreen : public ::testing::TestWithParam<int> {};

TEST_P(WindowsOnTheScreen, ToolWindowsGoBesideALargerBoardElseBelowItAndAllStayWholeOnTheScreen) {
  const ScreenCase& c = kCases[GetParam()];
  test::runSessionUnderWindowManager("WindowsOnTheScreenSession.OnItsOwnScreen", 180,
                                     {c.width, c.height, {std::string(kCaseVariable) + "=" + std::to_string(GetParam())}});
}

INSTANTIATE_TEST_SUITE_P(EveryBoardSize, WindowsOnTheScreen, ::testing::Range(0, static_cast<int>(std::size(kCases))),
                         [](const ::testing::TestParamInfo<int>& instance) { return std::string(kCases[instance.param].name); });

wxPoint boardPoint(const BoardCanvas& canvas, const char* square) {
  const PixelPoint p = test::squareCentre(canvas.geometry(), square);
  return screenPointOf(&canvas, wxPoint(p.x, p.y));
}

// The least of the frame a window of `size` can cover anywhere on `area`:
// along each axis the overlap is least at one end of the room.
long long leastCover(const wxRect& frame, wxSize size, const wxRect& area) {
  const auto overlap = [](int from, int length, int otherFrom, int otherLength) {
    return std::max(0, std::min(from + length, otherFrom + otherLength) - std::max(from, otherFrom));
  };
  const int xs[] = {area.x, area.GetRight() + 1 - size.x}, ys[] = {area.y, area.GetBottom() + 1 - size.y};
  long long least = -1;
  for (const int x : xs) {
    for (const int y : ys) {
      const long long cover =
          static_cast<long long>(overlap(x, size.x, frame.x, frame.width)) * overlap(y, size.y, frame.y, frame.height);
      if (least < 0 || cover < least) least = cover;
    }
  }
  return least;
}

// Every shown tool window stands whole on the work area, and covers nothing
// of the frame where the work area has room for it clear of the frame, else
// no more than it must. Empty when so, else what is wrong.
std::string windowsOffTheFrame(const CMainWindow& frame) {
  const wxRect area = wxDisplay(0u).GetClientArea();
  const wxRect owner = frame.GetRect();
  const auto text = [](const wxRect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
           std::to_string(r.height);
  };
  std::string wrong;
  if (!area.Contains(owner)) wrong += "the frame " + text(owner) + " runs off the screen; ";
  for (int i = 0; i < kToolWindowCount; ++i) {
    const wxTopLevelWindow* w = frame.toolWindows().open(static_cast<ToolWindow>(i));
    if (w == nullptr || !w->IsShown()) continue;
    const wxRect r = w->GetRect();
    const std::string name = w->GetTitle().utf8_string();
    if (!area.Contains(r)) wrong += name + " " + text(r) + " runs off the screen " + text(area) + "; ";
    const wxRect covered = wxRect(owner).Intersect(r);
    const long long cover = covered.IsEmpty() ? 0 : static_cast<long long>(covered.width) * covered.height;
    if (cover > leastCover(owner, r.GetSize(), area)) wrong += name + " " + text(r) + " stands on the frame " + text(owner) + "; ";
  }
  return wrong;
}

TEST(WindowsOnTheScreenSession, OnItsOwnScreen) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of WindowsOnTheScreen";
  const char* index = std::getenv(kCaseVariable);
  ASSERT_NE(index, nullptr);
  const ScreenCase& c = kCases[std::atoi(index)];
  SCOPED_TRACE(c.name);
  // The windows an evening's use leaves open; where a screen 2200 pixels
  // high left the game's information, at the size its labels took there.
  std::vector<test::StoredSetting> settings = {{"Ponder", 0},         {"Board size", c.storedSize},
                                                {"ThinkingWindow", 1}, {"ClockWindow", 1},
                                                {"BarGraphWindow", 1}, {"GameListWindow", 1}};
  if (c.gameWithNames) settings.emplace_back(kPlacementSection, "Game status", "0,1,-1,-1,-1,-1,836,924,1251,1263");
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(opening.open(settings));
  CMainWindow* frame = test::startProgramOnScreen();
  ASSERT_NE(frame, nullptr);
  BoardCanvas& canvas = *frame->boardCanvas();
  const auto settled = [&] {
    if (!test::xdotoolIdle() || awaitingWindowManager(frame) || !test::serverWindowOf(frame).viewable) return false;
    for (int i = 0; i < kToolWindowCount; ++i) {
      const wxTopLevelWindow* w = frame->toolWindows().open(static_cast<ToolWindow>(i));
      // A window put aside while setup needs the room is hidden.
      if (w != nullptr && w->IsShown() && (awaitingWindowManager(w) || !test::serverWindowOf(w).viewable)) return false;
    }
    return true;
  };
  ASSERT_TRUE(waitFor(settled)) << "the windows did not all open";
  // A stored size the screen cannot hold comes down to the largest it can.
  EXPECT_EQ(frame->settings().boardSize, c.startSize);
  EXPECT_TRUE(waitFor([&] { return test::frameFitsBoard(*frame, c.startSize); })) << "the board is not whole";
  std::string wrong;
  EXPECT_TRUE(waitFor([&] { return settled() && (wrong = windowsOffTheFrame(*frame)).empty(); }))
      << "at the start: " << wrong;

  const auto frameActive = [&] { return test::xdotoolIdle() && frame->IsActive(); };
  const auto activateFrameByClick = [&] {
    for (int attempt = 0; attempt < 5; ++attempt) {
      clickAt(boardPoint(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2));
      if (waitFor(frameActive, 6)) return true;
    }
    return false;
  };

  // ---- a game whose players are named, loaded from the File menu: its
  // information opens. The file dialog's loop runs below the test's, so the
  // steps go on from a timer, which that loop serves as well.
  if (c.gameWithNames) {
    cc::GameHeader header = cc::defaultGameHeader;
    std::strcpy(header.redPlayer, "Hu Ronghua");
    std::strcpy(header.blackPlayer, "Yang Guanlin");
    const std::filesystem::path game = opening.folder() / "named.egf";
    ASSERT_EQ(cc::writeBinaryGame(game, header, 7), 0);
    test::DialogAnswer dialogs;
    dialogs.leaveOpen({"wxFileDialog"});
    ASSERT_TRUE(activateFrameByClick());
    cc::test::Steps steps;
    steps.add(
        "File, Load Game", [] { test::chooseFromMenuBar("alt+f", {"l"}); },
        [&] { return test::xdotoolIdle() && dialogs.current() != nullptr && dialogs.current()->IsShown(); });
    // Return: the game's information opens.
    test::addFileNameSteps(
        steps, "the game's path", [&] { return dialogs.showing() ? dialogs.current() : nullptr; }, game.string(),
        [&] { return !dialogs.showing() && frame->toolWindows().find<CGameStatusWindow>() != nullptr && settled(); });
    ASSERT_TRUE(test::runStepsOnTimer(steps));
    EXPECT_TRUE(waitFor([&] { return settled() && (wrong = windowsOffTheFrame(*frame)).empty(); }))
        << "with the game's information: " << wrong;
  }

  // ---- a larger board: the windows it would cover go beside it
  if (c.grownSize != 0) {
    ASSERT_TRUE(activateFrameByClick());
    if (c.grownSize == 2) {
      // Preferences, the Board size popup (the sixth item), its "Big".
      test::chooseFromMenuBar("alt+p", {"Down", "Down", "Down", "Down", "Down", "Right", "Down", "Return"});
    } else {
      // The left half of the toolbar's "Change board size": its right half
      // holds the arrow of its drop-down.
      const wxToolBar* bar = nullptr;
      for (const ToolbarShape& shape : kToolbarShapes) {
        const wxToolBar* b = frame->toolbars().bar(shape.kind);
        if (b != nullptr && b->IsShown() && b->FindById(toWxId(kCommandNextBoardSize)) != nullptr) bar = b;
      }
      ASSERT_NE(bar, nullptr);
      const std::optional<wxPoint> centre = test::toolScreenCentre(*bar, toWxId(kCommandNextBoardSize));
      ASSERT_TRUE(centre.has_value());
      clickAt(*centre - wxPoint(bar->GetToolBitmapSize().x / 3, 0));
    }
    ASSERT_TRUE(waitFor([&] { return frame->settings().boardSize == c.grownSize && settled(); }))
        << "the board did not grow to size " << c.grownSize;
    EXPECT_TRUE(waitFor([&] { return settled() && (wrong = windowsOffTheFrame(*frame)).empty(); }))
        << "at board size " << c.grownSize << ": " << wrong;
  }

  // ---- setup's palette: the windows it would cover go beside the frame,
  // else below it
  test::PopupAnswer popups;
  popups.answerWith({"Down", "Return"});
  clickAt(screenPointOf(&canvas, wxPoint(canvas.geometry().cell * 5, canvas.geometry().cell * 6)), 3);
  ASSERT_TRUE(waitFor([&] { return frame->setupMode() && settled(); })) << "setup did not start";
  EXPECT_TRUE(waitFor([&] { return settled() && (wrong = windowsOffTheFrame(*frame)).empty(); }))
      << "in setup: " << wrong;

  test::closeProgramOfSession(frame);
}

}  // namespace
}  // namespace zm
