// Where a tool window stands: where it was last closed, brought whole onto
// the work area of its owner's display, else the first free spot beside its
// owner; and off the owner again when the owner grows over it.
#pragma once

#include <optional>

#include <wx/gdicmn.h>

#include "player/frame/tool_windows.h"

class wxTopLevelWindow;

namespace zm {

// Puts the window where it was last closed; a window never placed before goes
// with the size it has to the first free spot beside its owner. Shows it
// either way.
// `windows` are the ones already open, whose spots are taken.
void restoreToolWindowPlacement(const ToolWindowSet& windows, wxTopLevelWindow* window, const char* name);
wxPoint firstSpotOf(const ToolWindowSet& windows, const wxTopLevelWindow* window);
void storeToolWindowPlacement(const wxTopLevelWindow* window, const char* name);

// After the owner grew from `before` to its present outer rectangle: each
// open tool window that it now covers, and did not cover before, goes to the
// first free spot beside it, as on its first placement. A window the user
// put over the owner stays where it is. Where the owner `needsWhole` (setup,
// whose palette and buttons must stay clear) and the screen has no spot
// clear of it, the window is put aside (hidden) instead; otherwise the
// windows put aside before come back where they stood.
void moveToolWindowsOffGrownOwner(ToolWindowSet& windows, const wxTopLevelWindow* owner, const wxRect& before,
                                  bool needsWhole = false);

}  // namespace zm
