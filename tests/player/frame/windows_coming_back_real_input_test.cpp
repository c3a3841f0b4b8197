// Every window comes back where it was when the program closed, start after
// start, under a window manager that frames it: the place stored is the one
// the user saw, and the place shown at the next start is the one stored.
// Each way the program closes is one row: from the idle board, from setup
// with the board widened for its palette, after a tool window opened from
// the Windows menu, and on a termination signal.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>

#include <wx/utils.h>
#include <vector>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_flow.h"
#include "platform/settings/profile_store.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/frame/tool_windows.h"
#include "player/main_window.h"
#include "player/program/termination_close.h"
#include "player/text/command_ids.h"
#include "tests/player/board/board_points.h"
#include "tests/player/config_home.h"
#include "tests/player/frame/managed_session.h"
#include "tests/player/frame/real_input.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/frame/session/session.h"
#include "tests/player/frame/window_manager_display.h"

namespace zm {
namespace {

using test::text;

using test::waitFor;

constexpr const char* kRowVariable = "ZM_COMING_BACK_ROW";
constexpr int kStarts = 10;
constexpr int kSettlingStarts = 1;

// A close as the user brings it about: what is done before it, and the
// close itself.
struct CloseRow {
  const char* name;
  // Done on the program once its windows are shown; true once done.
  bool (*before)(CMainWindow& frame);
  // Closes the program; true once its frame has gone.
  bool (*close)(CMainWindow& frame);
};

bool nothing(CMainWindow&) { return true; }

bool frameActive(CMainWindow& frame) { return test::xdotoolIdle() && frame.IsActive(); }

// A click on the river, where no piece stands, gives the frame the keyboard.
bool activateByClick(CMainWindow& frame) {
  const BoardCanvas& canvas = *frame.boardCanvas();
  for (int attempt = 0; attempt < 3; ++attempt) {
    test::clickAt(session::boardPoint(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2));
    if (waitFor([&] { return frameActive(frame); }, 10)) return true;
  }
  return false;
}

bool enterSetup(CMainWindow& frame) {
  if (!activateByClick(frame)) return false;
  const BoardCanvas& canvas = *frame.boardCanvas();
  const int narrow = frame.GetSize().x;
  // The board's popup: its second item is "Setup position".
  test::PopupAnswer popups;
  popups.answerWith({"Down", "Return"});
  test::clickAt(session::boardPoint(canvas, "e5") + wxPoint(0, canvas.geometry().cell / 2), 3);
  // The frame widens for the palette once the window manager has resized it.
  return waitFor([&] {
    return test::xdotoolIdle() && frame.setupMode() && test::serverWindowOf(&frame).outer().width > narrow;
  });
}

// The log, closed at each start, opened from the Windows menu.
bool openLogFromTheWindowsMenu(CMainWindow& frame) {
  if (!activateByClick(frame)) return false;
  session::chooseFromWindowsMenu(session::windowsMenuPlace(frame, kCommandLogs));
  return waitFor([&] {
    wxTopLevelWindow* log = frame.toolWindows().open(ToolWindow::Log);
    return test::xdotoolIdle() && log != nullptr && session::allShown({log}) &&
           test::serverWindowOf(log).viewable;
  });
}

bool closeAsTheSessionDoes(CMainWindow& frame) {
  frame.Close(true);
  return waitFor([] { return mainFrame() == nullptr; });
}

// The signal a desktop session that ends sends, taken as the program takes it.
bool closeOnTerminationSignal(CMainWindow&) {
  const TerminationClose signals;
  std::raise(SIGTERM);
  return waitFor([] { return mainFrame() == nullptr; });
}

const CloseRow kRows[] = {
    {"Idle", nothing, closeAsTheSessionDoes},
    {"SetupWidened", enterSetup, closeAsTheSessionDoes},
    {"ToolWindowOpened", openLogFromTheWindowsMenu, closeAsTheSessionDoes},
    {"TerminationSignal", nothing, closeOnTerminationSignal},
};

TEST(WindowsComingBack, EveryWindowAtTheSamePlaceStartAfterStartWhateverClosedIt) {
  if (test::isWindowManagerChild()) GTEST_SKIP() << "the child runs only the session";
  if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool (scripts/install-deps)";
  std::vector<test::ManagedDisplay> displays;
  for (const CloseRow& row : kRows) {
    // Room beside the board for setup's palette and the windows.
    test::ManagedDisplay display{1600, 1200, {std::string(kRowVariable) + "=" + row.name}};
    displays.push_back(display);
  }
  const test::TemporaryConfigHome outputs;
  test::runInChildrenUnderWindowManager("WindowsComingBackSession.OnTheManagersDisplay", displays, 300, 4,
                                        outputs.path());
}

// The windows the user can resize, by placement name: the others take the
// size of what they show (the main window its board's), whatever was stored.
std::set<std::string>& resizable() {
  static std::set<std::string> names;
  return names;
}

// The places stored, by window name.
std::map<std::string, wxRect> storedPlaces() {
  std::map<std::string, wxRect> places;
  CProfileStore store;
  store.open(kPlayerProgramKey);
  std::vector<const char*> names = {kMainWindowPlacementName};
  for (const ToolWindowRow& row : kToolWindowRows) names.push_back(row.placement);
  for (const char* name : names) {
    if (const auto p = parsePlacement(store.getString(kPlacementSection, name, "")))
      places[name] = wxRect(wxPoint(p->left, p->top), wxSize(p->right - p->left, p->bottom - p->top));
  }
  store.close();
  return places;
}

// The windows shown, by placement name, as the window manager shows them
// with its frame.
std::map<std::string, wxRect> shownPlaces(CMainWindow& frame) {
  std::map<std::string, wxRect> places;
  places[kMainWindowPlacementName] = test::serverWindowOf(&frame).outer();
  for (const ToolWindowRow& row : kToolWindowRows) {
    const wxTopLevelWindow* w = frame.toolWindows().open(row.window);
    if (w == nullptr || !w->IsShown()) continue;
    places[row.placement] = test::serverWindowOf(w).outer();
    if (w->HasFlag(wxRESIZE_BORDER)) resizable().insert(row.placement);
  }
  return places;
}

// Every window open is shown where the manager has framed and placed it.
bool allPlaced(CMainWindow& frame) {
  if (!test::xdotoolIdle()) return false;
  std::vector<const wxTopLevelWindow*> windows = {&frame};
  for (const ToolWindowRow& row : kToolWindowRows) {
    if (const wxTopLevelWindow* w = frame.toolWindows().open(row.window)) windows.push_back(w);
  }
  for (const wxTopLevelWindow* w : windows) {
    if (!w->IsShown() || awaitingWindowManager(w)) return false;
    const test::ServerWindow real = test::serverWindowOf(w);
    if (!real.viewable || !real.framed) return false;
  }
  return true;
}

// The windows of `now` that stand elsewhere than in `then`, or (`sized`)
// are of another size. The toolkit's size of a tool window may leave out
// the manager's frame, which the server's counts: sizes are compared only
// between two of the same kind.
std::string differences(const std::map<std::string, wxRect>& then, const std::map<std::string, wxRect>& now,
                        bool sized) {
  std::string wrong;
  for (const auto& [name, place] : now) {
    // A window opened or closed on the way has one of the two only.
    const auto before = then.find(name);
    if (before == then.end()) continue;
    const bool sameSize =
        !sized || resizable().count(name) == 0 || before->second.GetSize() == place.GetSize();
    if (before->second.GetTopLeft() != place.GetTopLeft() || !sameSize)
      wrong += name + " " + text(before->second) + " then, " + text(place) + " now; ";
  }
  return wrong;
}

TEST(WindowsComingBackSession, OnTheManagersDisplay) {
  if (!test::isWindowManagerChild()) GTEST_SKIP() << "runs in the children of WindowsComingBack";
  const char* name = std::getenv(kRowVariable);
  ASSERT_NE(name, nullptr);
  const CloseRow* row = nullptr;
  for (const CloseRow& r : kRows) {
    if (name == std::string(r.name)) row = &r;
  }
  ASSERT_NE(row, nullptr) << name;
  SCOPED_TRACE(row->name);
  // The windows an evening's use leaves open, at the size setup widens.
  test::SessionOpening opening;
  ASSERT_NO_FATAL_FAILURE(
      opening.open({{"Ponder", 0},
                    {"Board size", 2},
                    {"ThinkingWindow", 1},
                    {"ClockWindow", 1},
                    {"MiniClockWindow", 1},
                    {"BarGraphWindow", 1},
                    {"GameListWindow", 1},
                    // Clear of the board setup widens, as the user left them.
                    {kPlacementSection, "Reflexion", "0,1,-1,-1,-1,-1,780,0,1420,370"},
                    {kPlacementSection, "Clock", "0,1,-1,-1,-1,-1,780,390,980,530"},
                    {kPlacementSection, "MiniClockWindow", "0,1,-1,-1,-1,-1,780,550,1200,640"},
                    {kPlacementSection, "BarGraph", "0,1,-1,-1,-1,-1,780,660,1070,800"},
                    {kPlacementSection, "Liste", "0,1,-1,-1,-1,-1,780,820,1000,950"},
                    {kPlacementSection, "Logs", "0,1,-1,-1,-1,-1,1000,820,1270,1040"}}));
  // The places stored at the first close, and those shown at the first start
  // after it.
  std::optional<std::map<std::string, wxRect>> firstStored, firstShown;
  for (int start = 1; start <= kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    {
      // The log is opened anew at each start, where it was last closed.
      CProfileStore store;
      ASSERT_TRUE(store.open(kPlayerProgramKey));
      store.writeInt("Options", "LogsWindow", 0);
      ASSERT_TRUE(store.close());
    }
    CMainWindow* frame = test::startProgramOnScreen();
    ASSERT_NE(frame, nullptr);
    // The manager frames and places each window in turn, and a window may
    // take its size once framed: the places are read once they have held
    // for a while.
    std::map<std::string, wxRect> shown;
    int held = 0;
    ASSERT_TRUE(waitFor([&] {
      if (!allPlaced(*frame)) {
        held = 0;
        return false;
      }
      const std::map<std::string, wxRect> now = shownPlaces(*frame);
      held = now == shown ? held + 1 : 0;
      shown = now;
      if (held == 0) wxMilliSleep(50);
      return held >= 10;
    })) << "the windows were not all placed";
    if (firstStored) {
      EXPECT_EQ(differences(storedPlaces(), shown, false), "")
          << "shown as stored at the close of start " << start - 1;
      if (start <= kSettlingStarts + 1) firstShown = shown;
      EXPECT_EQ(differences(*firstShown, shown, true), "")
          << "shown at start " << start << " as after the first starts";
    }
    ASSERT_TRUE(row->before(*frame)) << row->name << " did not come about";
    ASSERT_TRUE(row->close(*frame)) << "the program goes on";
    cc::disableGameFlow();
    cc::installHost(nullptr);
    const std::map<std::string, wxRect> stored = storedPlaces();
    EXPECT_EQ(differences(shown, stored, false), "") << "stored as shown at the close of start " << start;
    // The sizes given are no smaller than each window can be, so none is
    // fitted to its least (which a close may come before, on a busy
    // machine): from the second start on, every size is the first one.
    if (start <= kSettlingStarts) {
      firstStored = stored;
    } else {
      EXPECT_EQ(differences(*firstStored, stored, true), "")
          << "stored at the close of start " << start << " as after the first starts";
    }
  }
}

}  // namespace
}  // namespace zm
