/*
 * Sends mouse and key input to the running program at screen points worked out from its board and
 * windows, and runs the scripts whose steps send it. A script is polled by the loop in runScript,
 * by a 100 ms timer and by the host's message pump, so it can go on while a modal dialog holds
 * that loop. A right click empties the popup and dialog records, the steps' conditions then wait
 * for new ones, and a popup's items can be read once popupSeen has returned true.
 */
#include "tests/player/frame/session/session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/toolbar.h>
#include <wx/utils.h>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/think.h"
#include "cc_engine/search/engine_state.h"
#include "platform/settings/window_placement.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/commands/option_commands.h"
#include "player/dialogs/set_time_dialog.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "tests/player/board/board_points.h"
#include "tests/player/frame/server_window.h"
#include "tests/player/gui_app.h"

namespace zm::session {

using test::clickAt;
using test::screenPointOf;

Script sessionScript() {
  Script script(Script::Lines::Timed);
  // Pondering and the permanent analysis are switched off before the search is stopped, so that
  // neither is left on to start another.
  script.onFailure([] {
    setPondering(false);
    cc::changeEngineOptions([](cc::EngineOptions& o) { o.permanentAnalysis = 0; });
    cc::stopSearch(cc::StopNone);
  });
  return script;
}

Session::Session(CMainWindow& mainWindow, std::filesystem::path sessionFolder)
    : frame(mainWindow),
      canvas(*mainWindow.boardCanvas()),
      folder(std::move(sessionFolder)),
      dialogs([this](wxDialog& dialog) {
        // A message box leaves its text, any other dialog the number of the program state it
        // opened in. The search steps compare that number, such as "2" while pondering, to tell
        // which search the dialog ran inside.
        if (auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog)) dialogState = box->GetMessage().utf8_string();
        else dialogState = std::to_string(cc::searchControl.programState);
        if (const auto* clock = dynamic_cast<const wxTopLevelWindow*>(dialog.GetParent());
            clock != nullptr && dynamic_cast<CSetTimeDialog*>(&dialog) != nullptr) {
          // Both rectangles are measured while the dialog is up, because setTimeShown looks at
          // them only after it has closed.
          setTimeAt = test::serverWindowOf(&dialog).outer();
          setTimeClockAt = test::serverWindowOf(clock).outer();
        }
      }) {}

// The old records go first, so whatever the waiting conditions find comes from this click. The
// keys are handed over before the click, ready for the popup when it opens.
void Session::rightClick(wxWindow* window, std::vector<std::string> keys, wxPoint client) {
  popups.clear();
  dialogs.clear();
  dialogState.clear();
  // A popup centred on the pointer opens with the item under it chosen:
  // Home goes to its first item, where the first Down goes from none.
  if (!keys.empty() && keys.front() == "Down") keys.front() = "Home";
  popups.answerWith(std::move(keys));
  clickAt(screenPointOf(window, client), 3);
}

// Success also copies the first popup into seen, which item() reads; until then seen still holds
// the previous one.
bool Session::popupSeen() {
  if (popups.seen().empty() || !test::xdotoolIdle()) return false;
  seen = popups.seen().front();
  return true;
}

test::SeenItem Session::item(int id) const {
  const test::SeenItem* i = seen.item(id);
  EXPECT_NE(i, nullptr) << id;
  // An unknown id fails the test but gives back an empty item, so the caller can go on without a
  // null check.
  return i != nullptr ? *i : test::SeenItem();
}

// False until Set time has been shown and closed again. Only then is its place checked: an empty
// rectangle, meaning it was never measured, fails just as an overlap with its clock does.
bool Session::setTimeShown() const {
  if (!hasShown(dialogs, kSetTimeDialog) || dialogs.showing()) return false;
  EXPECT_FALSE(setTimeAt.IsEmpty() || setTimeAt.Intersects(setTimeClockAt))
      << "Set time at (" << setTimeAt.x << ", " << setTimeAt.y << ") " << setTimeAt.width << " x "
      << setTimeAt.height << " over its clock at (" << setTimeClockAt.x << ", " << setTimeClockAt.y << ") "
      << setTimeClockAt.width << " x " << setTimeClockAt.height;
  return true;
}

// Half a cell below the square's centre, between two ranks: with cells of 40 pixels, 20 pixels
// down.
wxPoint Session::riverPoint(const char* square) const {
  return boardPoint(canvas, square) + wxPoint(0, canvas.geometry().cell / 2);
}

void Session::clickRiverAt(const char* square) const { clickAt(riverPoint(square)); }

bool Session::boardFocused() const { return test::xdotoolIdle() && frame.IsActive(); }

bool allShown(const std::vector<wxTopLevelWindow*>& windows) {
  for (wxTopLevelWindow* w : windows) {
    // A null window counts as not shown, so a caller can pass a lookup that found nothing.
    if (w == nullptr || !w->IsShown() || awaitingWindowManager(w)) return false;
  }
  return true;
}

bool hasShown(const test::DialogAnswer& dialogs, const char* name) {
  const auto& shown = dialogs.shown();
  return std::find(shown.begin(), shown.end(), name) != shown.end();
}

wxPoint boardPointOf(const BoardCanvas& canvas, const char* square) {
  const PixelPoint p = test::squareCentre(canvas.geometry(), square);
  return wxPoint(p.x, p.y);
}

wxPoint boardPoint(const BoardCanvas& canvas, const char* square) {
  return screenPointOf(&canvas, boardPointOf(canvas, square));
}

void dragOnScreen(wxPoint a, wxPoint b) { test::dragInProgram(a, b); }

void dragPiece(const BoardCanvas& canvas, const char* from, const char* to) {
  dragOnScreen(boardPoint(canvas, from), boardPoint(canvas, to));
}

std::optional<wxPoint> titleBarPoint(const wxTopLevelWindow* window) {
  const test::ServerWindow real = test::serverWindowOf(window);
  if (!real.found || !real.viewable || real.frameTop <= 0 || !test::standsWherePlaced(window))
    return std::nullopt;
  // 60 pixels in from the left, or a third of the width if that is less: 40 for a window 120 wide.
  // With a frame top of 24 the point lies 12 above the client area.
  const wxPoint point(real.origin.x + std::min(60, real.size.x / 3), real.origin.y - real.frameTop / 2);
  // Another window over it would take the press.
  if (test::topLevelAt(point) != real.topLevel) return std::nullopt;
  return point;
}

void addTitleBarClick(Script& steps, wxTopLevelWindow* window, const std::string& why) {
  steps.add(
      "a click on the title bar of " + window->GetTitle().utf8_string() + " " + why,
      [window] {
        // Looked up when the step runs, since the window may have moved after the step was added.
        // Without a clear point the assertion leaves the step before any click.
        const std::optional<wxPoint> point = titleBarPoint(window);
        ASSERT_TRUE(point.has_value()) << "the title bar is not clear";
        test::clickAt(*point);
      },
      [window] { return test::xdotoolIdle() && window->IsActive(); });
}

void dragWindowBy(wxPoint a, wxPoint by) {
  const wxPoint b = a + by, m = a + by / 2;
  const std::string ax = std::to_string(a.x), ay = std::to_string(a.y);
  const std::string mx = std::to_string(m.x), my = std::to_string(m.y);
  const std::string bx = std::to_string(b.x), by_ = std::to_string(b.y);
  // The window manager takes this drag: it starts its move at a motion past
  // its threshold and moves its frame, which the X server shows, at each
  // motion after that one. A busy manager reads the motions that wait for it
  // as one, the last: the move then starts there with no motion left to
  // follow, and the frame stays. So the pointer goes beside the end and back
  // until the frame has moved, and the button is let go once it has.
  const unsigned long frame = test::topLevelAt(a);
  const std::optional<wxPoint> start = test::cornerOf(frame);
  const auto moved = [frame, start] {
    const std::optional<wxPoint> now = test::cornerOf(frame);
    // A corner that cannot be read counts as moved, so the button is still let go.
    return !start || !now || *now != *start;
  };
  const auto looks = std::make_shared<int>(0);
  test::xdotoolWhen({
      {{"mousemove", "--sync", ax, ay, "mousedown", "1"}, {}, ""},
      {{"mousemove", mx, my, "mousemove", bx, by_}, {}, ""},
      {{"mouseup", "1"},
       [moved, looks, b, bx, by_] {
         if (moved()) return true;
         // Every tenth look that finds the frame unmoved sends the pointer one pixel right of the
         // end and back, giving the manager fresh motions.
         if (++*looks % 10 == 0)
           test::xdotool({"mousemove", std::to_string(b.x + 1), by_, "mousemove", bx, by_});
         return false;
       },
       "the window manager moving the window dragged by its title bar"},
  });
}

// Counts the Down presses needed to reach the command: separators and disabled items before it are
// skipped. After one enabled item, a separator and a disabled item, the place is 1. A command not
// in the menu gives -1.
int windowsMenuPlace(CMainWindow& frame, int command) {
  wxMenu* menu = nullptr;
  frame.GetMenuBar()->FindItem(toWxId(command), &menu);
  if (menu == nullptr) return -1;
  int place = 0;
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (item->GetId() == toWxId(command)) return place;
    if (!item->IsSeparator() && item->IsEnabled()) ++place;
  }
  return -1;
}

void chooseFromWindowsMenu(int place) {
  // Place 2 sends Down, Down, Return. A negative place is taken as 0 and sends Return alone, so
  // check for -1 before calling.
  std::vector<std::string> keys(static_cast<std::size_t>(std::max(place, 0)), "Down");
  keys.push_back("Return");
  test::chooseFromMenuBar("alt+w", keys);
}

std::optional<wxPoint> gameToolCentre(const CMainWindow& frame, int command) {
  for (const ToolbarKind kind : {ToolbarKind::LargeGame, ToolbarKind::SmallGame}) {
    const wxToolBar* bar = frame.toolbars().bar(kind);
    if (bar != nullptr && bar->IsShownOnScreen()) {
      // A visible bar without the tool does not end the search; the next bar is tried.
      if (const std::optional<wxPoint> centre = test::toolScreenCentre(*bar, toWxId(command))) return centre;
    }
  }
  return std::nullopt;
}

EngineMoveWatch& engineMoveShown() {
  static EngineMoveWatch watch;
  return watch;
}

Board shownBoard() {
  Board b{};
  std::copy(std::cbegin(cc::gameView().board), std::cend(cc::gameView().board), b.begin());
  return b;
}

void ScriptingHost::pumpMessages() {
  program().pumpMessages();
  script_.poll();
}

void ScriptingHost::animateEngineMove(int to, int from, int piece) {
  program().animateEngineMove(to, from, piece);
  // Called through a copy, so the watch may replace or clear itself while it runs. It takes from
  // before to, the reverse of this method's order.
  if (const EngineMoveWatch watch = engineMoveShown()) watch(from, to, piece);
}

ScriptTimer::ScriptTimer(Script& script, test::DialogAnswer& dialogs) : script_(script), dialogs_(dialogs) {
  Start(100);
}

void ScriptTimer::Notify() {
  script_.poll();
  // After a failure no step is left to answer an open modal dialog; cancelling it ends its event
  // loop and lets runScript go on to its deadline check.
  if (script_.failed() && dialogs_.current() != nullptr && dialogs_.current()->IsModal())
    dialogs_.current()->EndModal(wxID_CANCEL);
}

bool runScript(Script& script) {
  // The bound is read once, so the steps must be added before the run starts.
  const auto deadline = std::chrono::steady_clock::now() + script.bound();
  while (!script.finished() && std::chrono::steady_clock::now() < deadline) {
    test::flushGuiEvents();
    script.poll();
    wxMilliSleep(10);
  }
  return script.finished();
}

}  // namespace zm::session
