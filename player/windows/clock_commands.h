// What both clock windows offer on a right click: pausing the game clock and
// setting its times, and the refresh of both windows that follows.
#pragma once

#include <memory>

#include "player/frame/tool_windows.h"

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

// Shows the popup centred on the mouse; the chosen command comes back to
// `window` as a menu event.
void showClockMenu(wxWindow* window);

// Pause toggles the game clock; set time runs the dialog and then, whatever
// its answer, refreshes both clocks of `windows` (while the set lasts) with
// `rotation`. Both act in every state of the engine: a search under way
// waits in its message pump while the dialog is open. False for other
// commands.
bool runClockCommand(int command, wxWindow* parent, bool rotation, const ToolWindowSet::Handle& windows);

// Repaints the clock window and rewrites the mini clock, each when open; the
// frame calls it every second and after every change of time control.
void refreshClockWindows(const ToolWindowSet& windows, bool rotation);

}  // namespace zm
