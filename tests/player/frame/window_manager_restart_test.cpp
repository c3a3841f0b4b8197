// Placements as a user meets them under a window manager: the test starts
// its own X server with openbox and runs the restart in a child process of
// this test program on that display, so no other test shares the manager.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/menu.h>

#include "player/board/board_canvas.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/text/translated_text.h"
#include "tests/player/config_home.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

using test::startProgramRefusingNewGame;
using test::waitFor;

TEST(WindowManagerRestart, StoredPlacementsComeBackUnderAWindowManager) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the restart";
  test::runInChildUnderWindowManager("WindowManagerRestart.RestartOnTheManagersDisplay");
}

void closeProgram() {
  ASSERT_NE(mainFrame(), nullptr);
  mainFrame()->Close(true);
  EXPECT_TRUE(waitFor([] { return mainFrame() == nullptr; }));
}

// The whole board lies in the frame's client area.
bool boardWhole(const CMainWindow* frame) {
  const wxRect board = frame->boardCanvas()->GetRect();
  return wxRect(frame->GetClientSize()).Contains(board) && board.GetSize() == frame->boardCanvas()->boardSize();
}

// A window as the X server and the window manager have it, read without
// the toolkit: the client window of the title in the manager's client list,
// its frame's outer top-left corner (the client's origin less the frame
// extents the manager publishes) and the client window's size.
struct RealFrame {
  bool found = false;
  wxPoint outer;
  wxSize client;
};

RealFrame realFrameOf(const wxTopLevelWindow* window) {
  const test::ServerWindow real = test::serverWindowOf(window);
  if (!real.found || !real.framed) return {};
  return {true, real.outer().GetTopLeft(), real.size};
}

struct Spot {
  wxTopLevelWindow* window;
  wxPoint position;
};

// The board is whole and the X server's client window (the menu bar and
// the client area) has the frame's size: the last fit has reached the server.
bool mainFrameSettled(const CMainWindow* frame) {
  const wxSize real = realFrameOf(frame).client;
  const wxSize client = frame->GetClientSize();
  const int menuBar = frame->GetMenuBar() != nullptr ? frame->GetMenuBar()->GetSize().y : 0;
  return boardWhole(frame) && real.x == client.x && real.y == client.y + menuBar;
}

// Every window stands at its spot for the X server and for the toolkit.
bool allAt(const std::vector<Spot>& spots) {
  for (const Spot& s : spots) {
    const RealFrame real = realFrameOf(s.window);
    if (!real.found || real.outer != s.position || s.window->GetPosition() != s.position) return false;
  }
  return true;
}

TEST(WindowManagerRestart, RestartOnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of StoredPlacements...";
  ASSERT_TRUE(test::ensureGuiApp());
  ASSERT_TRUE(waitFor(windowManagerRunning)) << "openbox did not start";
  test::TemporaryConfigHome home;
  {
    CProfileStore s;
    ASSERT_TRUE(s.open(kPlayerProgramKey));
    s.writeInt("Options", "Language", static_cast<int>(kEnglish));
    ASSERT_TRUE(s.close());
  }

  // First start: the main window at the top left, the tool windows open by
  // default beside it, on neither the board nor each other.
  CMainWindow* frame = startProgramRefusingNewGame();
  ASSERT_NE(frame, nullptr);
  std::vector<ToolWindow> open;
  for (const ToolWindowRow& names : kToolWindowRows) {
    if (frame->toolWindows().isOpen(names.window)) open.push_back(names.window);
  }
  ASSERT_GE(open.size(), 3u);
  // A user can move a window only once the manager has shown it where it
  // asked to be.
  std::vector<wxTopLevelWindow*> windows = {frame};
  for (const ToolWindow w : open) windows.push_back(frame->toolWindows().open(w));
  ASSERT_TRUE(waitFor([&] {
    for (const wxTopLevelWindow* w : windows) {
      const RealFrame real = realFrameOf(w);
      if (awaitingWindowManager(w) || !real.found || real.outer != w->GetPosition()) return false;
    }
    return true;
  }));
  EXPECT_TRUE(waitFor([&] { return frame->GetPosition() == wxPoint(0, 0) && mainFrameSettled(frame); }))
      << "main window at " << frame->GetPosition().x << "," << frame->GetPosition().y;
  for (std::size_t i = 0; i < open.size(); ++i) {
    const wxRect r = frame->toolWindows().open(open[i])->GetRect();
    EXPECT_FALSE(r.Intersects(frame->GetRect())) << toolWindowRow(open[i]).placement;
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_FALSE(r.Intersects(frame->toolWindows().open(open[j])->GetRect()))
          << toolWindowRow(open[i]).placement << " on " << toolWindowRow(open[j]).placement;
    }
  }

  // The user puts the windows elsewhere and closes the program.
  std::vector<Spot> spots = {{frame, wxPoint(260, 180)}};
  for (std::size_t i = 0; i < open.size(); ++i) {
    spots.push_back({frame->toolWindows().open(open[i]), wxPoint(900 + 40 * static_cast<int>(i), 100 + 150 * static_cast<int>(i))});
  }
  for (const Spot& s : spots) s.window->Move(s.position);
  ASSERT_TRUE(waitFor([&] { return allAt(spots) && mainFrameSettled(frame); }));
  std::vector<wxSize> sizes;
  for (const Spot& s : spots) sizes.push_back(realFrameOf(s.window).client);
  const wxSize mainSize = frame->GetClientSize();
  closeProgram();

  // The restart: every window where it was put, with its size; the board whole.
  frame = startProgramRefusingNewGame();
  ASSERT_NE(frame, nullptr);
  for (const ToolWindow w : open) ASSERT_TRUE(frame->toolWindows().isOpen(w)) << toolWindowRow(w).placement;
  spots[0].window = frame;
  for (std::size_t i = 0; i < open.size(); ++i) spots[i + 1].window = frame->toolWindows().open(open[i]);
  const bool placed = waitFor([&] {
    for (std::size_t i = 0; i < spots.size(); ++i) {
      if (realFrameOf(spots[i].window).client != sizes[i]) return false;
    }
    return allAt(spots) && mainFrameSettled(frame);
  });
  EXPECT_TRUE(placed);
  EXPECT_TRUE(boardWhole(frame)) << "client " << frame->GetClientSize().y << " high";
  EXPECT_EQ(frame->GetClientSize(), mainSize);
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const RealFrame real = realFrameOf(spots[i].window);
    const std::string title = spots[i].window->GetTitle().utf8_string();
    EXPECT_EQ(real.outer, spots[i].position) << title;
    EXPECT_EQ(real.client, sizes[i]) << title;
    EXPECT_EQ(spots[i].window->GetPosition(), spots[i].position) << title;
  }
  closeProgram();
}

}  // namespace
}  // namespace zm
