// What both clock windows offer on a right click: pausing the game clock and
// setting its times, and the refresh of both windows that follows.
#pragma once

class wxWindow;

namespace zm {

inline constexpr int kClockSetTimeCommand = 100;
inline constexpr int kClockPauseCommand = 101;

// The set-time dialog, run modally over `parent`; while none is installed the
// "Set time" item is disabled.
using SetTimeDialogRunner = void (*)(wxWindow* parent);
extern SetTimeDialogRunner setTimeDialogRunner;

// Shows the popup at the mouse; the chosen command comes back to `window` as
// a menu event.
void showClockMenu(wxWindow* window);

// Pause toggles the game clock; set time runs the dialog and then, whatever
// its answer, refreshes both clocks with `rotation`. False for other commands.
bool runClockCommand(int command, wxWindow* parent, bool rotation);

// Repaints the clock window and rewrites the mini clock, each when open; the
// frame calls it every second and after every change of time control.
void refreshClockWindows(bool rotation);

}  // namespace zm
