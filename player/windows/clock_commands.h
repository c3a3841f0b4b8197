// What both clock windows offer on a right click: pausing the game clock and
// setting its times, and the refresh of both windows that follows.
#pragma once

#include <memory>

class wxMenu;
class wxWindow;

namespace zm {

inline constexpr int kClockSetTimeCommand = 100;
inline constexpr int kClockPauseCommand = 101;

// The set-time dialog, run modally over `parent`: the program's own dialog on
// the game clock unless a test installs another; while none is installed the
// "Set time" item is disabled.
using SetTimeDialogRunner = void (*)(wxWindow* parent);
extern SetTimeDialogRunner setTimeDialogRunner;
void runSetTimeDialog(wxWindow* parent);

// The popup's items, checked and enabled as they stand now.
std::unique_ptr<wxMenu> clockMenu();

// How "Set time" goes in the engine's present state: at once while it is
// idle; while it ponders or analyses the position, after that search has
// been stopped, and the search starts again once the dialog has closed;
// while it thinks on its own move (or analyses a game, or a command waits
// for a search to stop) the item waits.
enum class SetTimeWay { Now, StopAndRestart, Wait };
SetTimeWay setTimeWay();

// Shows the popup at the mouse; the chosen command comes back to `window` as
// a menu event.
void showClockMenu(wxWindow* window);

// Pause toggles the game clock; set time runs the dialog (see setTimeWay)
// and then, whatever its answer, refreshes both clocks with `rotation`. False
// for other commands.
bool runClockCommand(int command, wxWindow* parent, bool rotation);

// Repaints the clock window and rewrites the mini clock, each when open; the
// frame calls it every second and after every change of time control.
void refreshClockWindows(bool rotation);

}  // namespace zm
