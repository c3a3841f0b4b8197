#include "player/windows/tool_window_placement.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include <wx/app.h>
#include <wx/toplevel.h>
#include <wx/utils.h>

#include <gtk/gtk.h>

#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/commands/appearance_commands.h"
#include "player/commands/tool_window_openers.h"
#include "player/main_window.h"
#include "player/screen/screen_area.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"

// Last: Xlib's macros (None, Status) would clash with names above.
#include <gdk/gdkx.h>

namespace zm {
namespace {

std::optional<WindowPlacement> storedPlacementOf(ToolWindow kind) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  return parsePlacement(store.getString(kPlacementSection, toolWindowRow(kind).placement, ""));
}

void storePlacement(ToolWindow kind, const wxRect& r) {
  WindowPlacement p;
  p.left = r.x;
  p.top = r.y;
  p.right = r.GetRight() + 1;
  p.bottom = r.GetBottom() + 1;
  CProfileStore store;
  store.open(kPlayerProgramKey);
  store.writeString(kPlacementSection, toolWindowRow(kind).placement, formatPlacement(p).c_str());
  store.close();
}

wxRect rectOf(const WindowPlacement& p) {
  return wxRect(wxPoint(p.left, p.top), wxPoint(p.right - 1, p.bottom - 1));
}

std::string text(const wxRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

class ToolWindowPlacement : public test::FrameTest {
 protected:
  // Opens the window of `kind` as the Windows menu does, lets the toolkit
  // place it and closes it, which stores its placement.
  void openAndClose(ToolWindow kind) {
    ASSERT_TRUE(openToolWindowOfKind(*frame, kind));
    test::flushGuiEvents();
    wxTopLevelWindow* window = frame->toolWindows().open(kind);
    ASSERT_NE(window, nullptr);
    shown = window->GetRect();
    window->Close(true);
    test::flushGuiEvents();
    ASSERT_FALSE(frame->toolWindows().isOpen(kind));
  }

  wxRect shown;
};

// The closes of a window under a window manager, as a user has the program:
// one frames each window, at a spot of its own now and then, before the
// program moves it to its stored spot.
TEST(ToolWindowPlacementUnderAManager, ClosesAtEveryMomentOfTheShowing) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the tests under the manager";
  test::runInChildUnderWindowManager(
      "ToolWindowPlacement.ACloseAtAnyMomentOfTheShowingStoresThePlaceShownOrAsked", 120);
}

// Each start shows a window where and as large as it was last closed: its
// placement, stored from one start to the next, neither grows by the frame
// the window manager has not yet drawn nor moves, for every kind.
TEST_F(ToolWindowPlacement, AWindowComesBackAtTheSizeItWasClosedAtStartAfterStart) {
  buildFrame();
  for (int i = 0; i < kToolWindowCount; ++i) {
    const auto kind = static_cast<ToolWindow>(i);
    SCOPED_TRACE(toolWindowRow(kind).placement);
    if (toolWindowOpener(kind) == nullptr) continue;
    openAndClose(kind);
    const std::optional<WindowPlacement> first = storedPlacementOf(kind);
    ASSERT_TRUE(first.has_value());
    for (int start = 2; start <= 4; ++start) {
      openAndClose(kind);
      const std::optional<WindowPlacement> again = storedPlacementOf(kind);
      ASSERT_TRUE(again.has_value());
      EXPECT_EQ(rectOf(*again), rectOf(*first))
          << "start " << start << ": " << text(rectOf(*again)) << " after " << text(rectOf(*first));
    }
  }
}

// A place stored over the board's squares at an earlier start, or in this
// run beside a board since made larger, is not where the window comes back:
// it goes to a spot clear of them, or waits aside until there is room. One
// the user left over the board as it is stays the user's.
TEST_F(ToolWindowPlacement, APlaceOverTheSquaresIsKeptOnlyWhereTheUserLeftItOverThisBoard) {
  buildFrame();
  const auto squares = [this] { return frame->keptClearOnScreen(); };
  const auto reopened = [this](ToolWindow kind) -> wxTopLevelWindow* {
    if (!openToolWindowOfKind(*frame, kind)) return nullptr;
    test::flushGuiEvents();
    return frame->toolWindows().open(kind);
  };
  const auto overTheSquares = [&squares](const wxTopLevelWindow* window) {
    return window->IsShown() && outerRectOf(*window).Intersects(squares());
  };
  const auto closed = [this](wxTopLevelWindow* window) {
    window->Close(true);
    test::flushGuiEvents();
  };
  for (int i = 0; i < kToolWindowCount; ++i) {
    const auto kind = static_cast<ToolWindow>(i);
    SCOPED_TRACE(toolWindowRow(kind).placement);
    if (toolWindowOpener(kind) == nullptr) continue;
    const wxPoint centre = squares().GetTopLeft() + squares().GetSize() / 2;
    storePlacement(kind, wxRect(centre, wxSize(300, 200)));
    wxTopLevelWindow* window = reopened(kind);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(overTheSquares(window))
        << "stored at an earlier start, shown at " << text(outerRectOf(*window)) << " over the squares at "
        << text(squares());
    // The user puts it over the board, closes it and opens it again.
    window->Move(centre);
    test::flushGuiEvents();
    const wxPoint left = window->GetPosition();
    closed(window);
    window = reopened(kind);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetPosition(), left) << "not where the user left it over the board";
    // Closed there, it is opened again once the board is larger.
    closed(window);
    frame->settings().boardSize = 2;
    relayoutGrowingBoard(*frame);
    test::flushGuiEvents();
    window = reopened(kind);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(overTheSquares(window))
        << "stored beside the smaller board, shown at " << text(outerRectOf(*window))
        << " over the squares at " << text(squares());
    closed(window);
    frame->settings().boardSize = 1;
    relayoutGrowingBoard(*frame);
    test::flushGuiEvents();
    ASSERT_FALSE(frame->toolWindows().isOpen(kind));
  }
}

// A placement stored on a larger screen, larger than this one's work area:
// the window comes back no larger than the work area, whole on it.
TEST_F(ToolWindowPlacement, APlacementLargerThanTheScreenComesBackCutToIt) {
  buildFrame();
  const wxRect area = workAreaOf(*frame);
  for (int i = 0; i < kToolWindowCount; ++i) {
    const auto kind = static_cast<ToolWindow>(i);
    SCOPED_TRACE(toolWindowRow(kind).placement);
    if (toolWindowOpener(kind) == nullptr) continue;
    storePlacement(kind, wxRect(area.x + 40, area.y + 30, area.width + 900, area.height + 700));
    openAndClose(kind);
    EXPECT_LE(shown.width, area.width) << text(shown);
    EXPECT_LE(shown.height, area.height) << text(shown);
    EXPECT_TRUE(area.Contains(shown)) << text(shown) << " on " << text(area);
  }
}

// A moment of a tool window's showing under a window manager at which the
// user may close it: `reach` opens the window of the kind and brings it
// there, false when the moment did not come about.
struct CloseMoment {
  const char* name;
  bool (*reach)(CMainWindow& frame, ToolWindow kind);
};

// Polls the X server alone, the toolkit's events left waiting, as a program
// busy elsewhere leaves them.
bool onServerAlone(const std::function<bool()>& condition) {
  // A hang's bound, for the sanitizer build on a loaded machine.
  for (int i = 0; i < 3000; ++i) {
    if (condition()) return true;
    wxMilliSleep(10);
  }
  return false;
}

wxTopLevelWindow* openedOf(CMainWindow& frame, ToolWindow kind) {
  return openToolWindowOfKind(frame, kind) ? frame.toolWindows().open(kind) : nullptr;
}

bool framedAndViewable(const wxTopLevelWindow* window) {
  const test::ServerWindow real = test::serverWindowOf(window);
  return real.viewable && real.framed;
}

// Opens the window of the kind and lets the manager frame it on the server,
// the program not yet told: the toolkit maps a window once the manager has
// said how large its frame is; the manager's framing then waits in the
// program's queue until it looks.
wxTopLevelWindow* framedUnseen(CMainWindow& frame, ToolWindow kind) {
  wxTopLevelWindow* window = openedOf(frame, kind);
  GtkWidget* widget = window != nullptr ? window->GetHandle() : nullptr;
  if (widget == nullptr) return nullptr;
  // Bounded by time for a hang, not by turns: the toolkit's turns come
  // quickly while a busy manager is slow to answer.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!gtk_widget_get_mapped(widget) && std::chrono::steady_clock::now() < deadline) {
    if (!wxTheApp->Yield(true)) wxMilliSleep(10);
  }
  if (!gtk_widget_get_mapped(widget)) return nullptr;
  return onServerAlone([window] { return framedAndViewable(window); }) ? window : nullptr;
}

Display* serverDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

// Only this program is served until the close: the manager, a client like
// any other, can do nothing with the window meanwhile, however fast it is.
void holdTheServer() {
  XGrabServer(serverDisplay());
  XSync(serverDisplay(), False);
}

// However a close step ends, the server serves every client again.
struct ServerReleased {
  ServerReleased() = default;
  ServerReleased(const ServerReleased&) = delete;
  ServerReleased& operator=(const ServerReleased&) = delete;
  ~ServerReleased() {
    XUngrabServer(serverDisplay());
    XSync(serverDisplay(), False);
  }
};

const CloseMoment kCloseMoments[] = {
    // The toolkit has asked to map it: the manager has not framed it.
    {"BeforeTheManagerFramedIt",
     [](CMainWindow& frame, ToolWindow kind) {
       holdTheServer();
       const wxTopLevelWindow* window = openedOf(frame, kind);
       return window != nullptr && !framedAndViewable(window);
     }},
    // The manager has framed it where its rules put it; the program has not
    // yet seen that, nor asked its place and size again.
    {"FramedBeforeTheProgramsMove",
     [](CMainWindow& frame, ToolWindow kind) { return framedUnseen(frame, kind) != nullptr; }},
    // It stands where the program put it.
    {"AfterTheMove",
     [](CMainWindow& frame, ToolWindow kind) {
       wxTopLevelWindow* window = openedOf(frame, kind);
       return window != nullptr && test::waitFor([window] {
                return !awaitingWindowManager(window) && test::standsWherePlaced(window);
              });
     }},
};

// Wherever the close comes while a window is shown, the place stored is the
// one the user saw it at or the one it was to stand at, and the window comes
// back there: never a spot the manager gave it only until the program's
// move. Ten starts of each kind at each moment.
TEST_F(ToolWindowPlacement, ACloseAtAnyMomentOfTheShowingStoresThePlaceShownOrAsked) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the child of ToolWindowPlacementUnderAManager";
  ASSERT_TRUE(test::waitFor(windowManagerRunning)) << "openbox did not start";
  buildFrame();
  ASSERT_TRUE(test::waitFor([this] { return framedAndViewable(frame) && !awaitingWindowManager(frame); }));
  for (int i = 0; i < kToolWindowCount; ++i) {
    const auto kind = static_cast<ToolWindow>(i);
    SCOPED_TRACE(toolWindowRow(kind).placement);
    if (toolWindowOpener(kind) == nullptr) continue;
    // The place the user left it at: shown there, it is stored there.
    ASSERT_TRUE(kCloseMoments[2].reach(*frame, kind));
    frame->toolWindows().open(kind)->Close(true);
    test::flushGuiEvents();
    const std::optional<WindowPlacement> left = storedPlacementOf(kind);
    ASSERT_TRUE(left.has_value());
    for (const CloseMoment& moment : kCloseMoments) {
      SCOPED_TRACE(moment.name);
      for (int start = 1; start <= 10; ++start) {
        {
          const ServerReleased released;
          ASSERT_TRUE(moment.reach(*frame, kind)) << "start " << start << ": the moment did not come about";
          wxTopLevelWindow* window = frame->toolWindows().open(kind);
          ASSERT_NE(window, nullptr);
          if (&moment == &kCloseMoments[2]) {
            const wxPoint seen = test::serverWindowOf(window).outer().GetTopLeft();
            EXPECT_EQ(seen, rectOf(*left).GetTopLeft())
                << "start " << start << ": shown elsewhere than stored";
          }
          window->Close(true);
        }
        test::flushGuiEvents();
        ASSERT_FALSE(frame->toolWindows().isOpen(kind));
        const std::optional<WindowPlacement> stored = storedPlacementOf(kind);
        ASSERT_TRUE(stored.has_value());
        ASSERT_EQ(rectOf(*stored).GetTopLeft(), rectOf(*left).GetTopLeft())
            << "start " << start << ": " << text(rectOf(*stored)) << " stored after " << text(rectOf(*left));
      }
    }
  }
}

}  // namespace
}  // namespace zm
