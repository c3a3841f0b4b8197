// The program as a user meets it, in one start on its own display under a
// window manager (real_input_test.cpp): what the steps of its features
// share. Each feature adds its steps to the one script, in the order the
// session meets them; the program, its windows and the engine go from state
// to state as a game against the computer does, so a feature's steps begin
// where the features before it left the game.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/timer.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/position/types.h"
#include "tests/player/frame/real_input.h"
#include "tests/support/forwarding_host.h"
#include "tests/support/steps.h"

class wxTopLevelWindow;

namespace zm {
class BoardCanvas;
class CMainWindow;
}  // namespace zm

namespace zm::session {

// The session's steps. The engine searches on the interface's thread: a step
// that starts a search returns only when it ends, and pondering goes on
// until the user moves. So the steps are run from the test's own loop and
// from inside the search's message pump alike, each once it is due.
using Script = cc::test::Steps;

// Each step's line tells when it began. After a failed step nothing must
// search on: pondering and the analysis end.
Script sessionScript();

inline constexpr const char* kSetTimeDialog = "zm::CSetTimeDialog";

// What every feature's steps share: the program's main window, the script
// they join, the popups and dialogs they answer, the session's own folder.
struct Session {
  Session(CMainWindow& frame, std::filesystem::path folder);

  CMainWindow& frame;
  BoardCanvas& canvas;
  const std::filesystem::path folder;
  Script script = sessionScript();
  test::PopupAnswer popups;
  std::string dialogState;  // a message box's text, else the engine's state
  test::DialogAnswer dialogs;
  test::SeenPopup seen;     // the last popup
  // Where the last Set time dialog stood once shown, and the clock it sets,
  // as the X server had their frames.
  wxRect setTimeAt, setTimeClockAt;

  // Right-clicks a client point of a window (its centre by default), the
  // popup answered with the keys.
  void rightClick(wxWindow* window, std::vector<std::string> keys, wxPoint client = wxDefaultPosition);
  // True once the popup asked for was seen and answered; it is then in `seen`.
  bool popupSeen();
  // An item of the last popup seen (a failure when it had none of that id).
  test::SeenItem item(int id) const;
  // The Set time dialog has been shown and answered; it stood beside the
  // clock whose times it sets, not over it.
  bool setTimeShown() const;
  // A point on the river, where no piece stands, below the file's point.
  wxPoint riverPoint(const char* square) const;
  void clickRiverAt(const char* square) const;
  void clickRiver() const { clickRiverAt("e5"); }
  // The clicks have come about and the main window holds the keyboard.
  bool boardFocused() const;
};

// ---- the features, in the order the session meets them --------------------
void addGrownBoardSteps(Session& s);
void addIdleClockSteps(Session& s);
void addSetupSteps(Session& s);
void addSearchSteps(Session& s);
void addLogWindowSteps(Session& s);
void addWalkSteps(Session& s);
void addGoToMoveSteps(Session& s);
void addMarkAndEvaluationSteps(Session& s);
void addGameFileSteps(Session& s);
void addPonderingSteps(Session& s);
void addDatabaseBrowserSteps(Session& s);
// After the session's program has closed: the program as it comes back.
void afterARestartAtMedium(const std::filesystem::path& folder, test::DialogAnswer& dialogs);

// ---- what the features' steps use -------------------------------------------
// Every window the user is to click has been placed by the window manager.
bool allShown(const std::vector<wxTopLevelWindow*>& windows);
bool hasShown(const test::DialogAnswer& dialogs, const char* name);

// Where a square's point lies in the board's window, and on the screen.
wxPoint boardPointOf(const BoardCanvas& canvas, const char* square);
wxPoint boardPoint(const BoardCanvas& canvas, const char* square);
// The user drags a piece (the program's first start moves by drag and drop).
void dragOnScreen(wxPoint a, wxPoint b);
void dragPiece(const BoardCanvas& canvas, const char* from, const char* to);

// A point on a window's title bar, where the window manager takes the mouse:
// halfway down the frame above the client, clear of its icon and buttons.
// Taken from the X server once the manager has framed the shown window and
// it stands where the program put it, its title bar under no other window:
// until then the toolkit may still give the client's place for the frame's,
// or a place the manager or the program is about to change, and a press
// there would miss.
std::optional<wxPoint> titleBarPoint(const wxTopLevelWindow* window);
// A step of `steps`: a click on the window's title bar, after which the
// window holds the keys.
void addTitleBarClick(Script& steps, wxTopLevelWindow* window, const std::string& why);
// The user drags a window by the point `a` of its title bar so that its
// top-left corner goes by `by`; the button is let go once the window manager
// has moved the window.
void dragWindowBy(wxPoint a, wxPoint by);

// Where a Windows menu item lies for the keys: alt+w opens the menu on its
// first item, and each Down goes to the next that can be chosen.
int windowsMenuPlace(CMainWindow& frame, int command);
void chooseFromWindowsMenu(int place);
// A button of the game toolbar shown on the screen, large or small.
std::optional<wxPoint> gameToolCentre(const CMainWindow& frame, int command);

// Run as each of the engine's moves has been shown (its slide and its sound),
// while a case watches them.
// Told the slide as the host was asked for it: from, to, the piece.
using EngineMoveWatch = std::function<void(int from, int to, int piece)>;
EngineMoveWatch& engineMoveShown();

// The pieces the board shows, square by square.
using Board = std::array<int, cc::kSquareTableSize>;
Board shownBoard();

// The program's host, which also runs the script whenever a search pumps.
class ScriptingHost : public cc::test::ForwardingHost {
 public:
  ScriptingHost(cc::EngineHost& program, Script& script) : ForwardingHost(program), script_(script) {}
  void pumpMessages() override;
  void animateEngineMove(int to, int from, int piece) override;

 private:
  Script& script_;
};

// Runs the script's steps from any event loop: the test's own, or that of a
// modal dialog a step opened. After a failed step the dialogs the test was
// to answer are ended.
class ScriptTimer : public wxTimer {
 public:
  ScriptTimer(Script& script, test::DialogAnswer& dialogs);
  void Notify() override;

 private:
  Script& script_;
  test::DialogAnswer& dialogs_;
};

// Runs the script from the test's own loop until it has finished or its
// bound has passed; false in that case.
bool runScript(Script& script);

}  // namespace zm::session
