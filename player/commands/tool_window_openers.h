// One opener per kind of tool window. The Windows menu and the reopening of
// the windows at start-up both go through this table, so a window kind is
// opened the same way wherever the request comes from. A kind whose window
// does not exist yet has no opener: its menu item stays disabled and it is
// not reopened.
#pragma once

#include "player/frame/tool_windows.h"

namespace zm {

class CMainWindow;

// Opens the window of its kind owned by the frame, or shows and raises the
// open one, and brings it up to date with the frame.
using ToolWindowOpener = void (*)(CMainWindow& frame);

// Null when the kind has no window.
ToolWindowOpener toolWindowOpener(ToolWindow kind);

// Runs the kind's opener; false when it has none.
bool openToolWindowOfKind(CMainWindow& frame, ToolWindow kind);

}  // namespace zm
