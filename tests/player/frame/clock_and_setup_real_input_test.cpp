// The clock window and setup mode as a user meets them, on the program's own
// display under a window manager, driven with the pointer and the keys: the
// clock's face follows the board style chosen while it is open, and setup's
// wider frame puts no tool window under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>


#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/main_window.h"
#include "player/text/translated_text.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/mini_clock_window.h"
#include "player/windows/think_window.h"
#include "tests/player/board/board_points.h"
#include "tests/player/config_home.h"
#include "tests/player/frame/clock_face_on_screen.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

using test::clickAt;
using test::screenPointOf;
using test::waitFor;

TEST(ClockAndSetupRealInput, WhatTheUserSeesFollowsWhatTheUserDid) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool (scripts/install-deps)";
  test::runInChildUnderWindowManager("ClockAndSetupSession.OnTheManagersDisplay", 240);
}

wxPoint boardPoint(const BoardCanvas& canvas, const char* square) {
  const PixelPoint p = test::squareCentre(canvas.geometry(), square);
  return screenPointOf(&canvas, wxPoint(p.x, p.y));
}

TEST(ClockAndSetupSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of ClockAndSetupRealInput";
  ASSERT_TRUE(test::ensureGuiApp());
  ASSERT_TRUE(waitFor(windowManagerRunning)) << "openbox did not start";
  test::TemporaryConfigHome home;
  {
    CProfileStore s;
    ASSERT_TRUE(s.open(kPlayerProgramKey));
    s.writeInt("Options", "Language", static_cast<int>(kEnglish));
    for (const char* window : {"ClockWindow", "MiniClockWindow", "ThinkingWindow"}) s.writeInt("Options", window, 1);
    s.writeInt("Options", "Sound", 0);
    s.writeInt("Options", "HTSize", 1);
    s.writeInt("Options", "Ponder", 0);
    ASSERT_TRUE(s.close());
  }
  CMainWindow* frame = test::startProgramRefusingNewGame();
  ASSERT_NE(frame, nullptr);
  BoardCanvas& canvas = *frame->boardCanvas();
  CDigitalClock* clock = frame->toolWindows().find<CDigitalClock>();
  CMiniClockDialog* mini = frame->toolWindows().find<CMiniClockDialog>();
  CThinkWindow* thinking = frame->toolWindows().find<CThinkWindow>();
  ASSERT_TRUE(clock != nullptr && mini != nullptr && thinking != nullptr);
  ASSERT_TRUE(waitFor([&] {
    for (const wxTopLevelWindow* w : std::vector<const wxTopLevelWindow*>{frame, clock, mini, thinking}) {
      if (!w->IsShown() || awaitingWindowManager(w) || !test::serverWindowOf(w).viewable) return false;
    }
    return true;
  })) << "the windows did not all open";
  const auto clickRiver = [&] { clickAt(boardPoint(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2)); };
  const auto frameActive = [&] { return test::xdotoolIdle() && frame->IsActive(); };

  // ---- the clock's face follows the board style, as the graph does
  for (int step = 0; step < 2; ++step) {
    const std::uint32_t next = frame->settings().boardType + 1;
    SCOPED_TRACE("board type " + std::to_string(next));
    clickRiver();
    ASSERT_TRUE(waitFor(frameActive));
    // Preferences: Vertical symmetry, Horizontal symmetry, Toolbar, Board style.
    test::xdotool({"key", "alt+p", "sleep", "0.8", "key", "--delay", "150", "Down", "Down", "Down", "Return"});
    ASSERT_TRUE(waitFor([&] { return test::xdotoolIdle() && frame->settings().boardType == next; }));
    EXPECT_TRUE(waitFor([&] { return test::clockShowsBoardType(*clock, next); }))
        << "the clock window still shows another board's picture";
  }

  // ---- setup: the wider frame puts no tool window under it
  test::PopupAnswer popups;
  ASSERT_FALSE(thinking->GetRect().Intersects(frame->GetRect()));
  popups.answerWith({"Down", "Return"});
  clickAt(boardPoint(canvas, "e4"), 3);
  ASSERT_TRUE(waitFor([&] { return test::xdotoolIdle() && frame->setupMode(); }));
  EXPECT_TRUE(waitFor([&] {
    for (const wxTopLevelWindow* w : std::vector<const wxTopLevelWindow*>{clock, mini, thinking}) {
      if (awaitingWindowManager(w) || w->GetRect().Intersects(frame->GetRect())) return false;
    }
    return true;
  })) << "a tool window stands under setup's palette";
  frame->Close(true);
  ASSERT_TRUE(waitFor([] { return mainFrame() == nullptr; }));
}

}  // namespace
}  // namespace zm
