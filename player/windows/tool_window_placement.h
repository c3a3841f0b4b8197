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
// A window with no spot clear of the board (or, in setup, of the frame) is
// put aside instead, until a change of the frame gives it room. A place
// over the board's squares counts as none, unless the user left the window
// there over the board as it is now (closed in this run at this board): a
// place stored beside a smaller board would cover the squares.
void restoreToolWindowPlacement(ToolWindowSet& windows, ToolWindow kind, wxTopLevelWindow* window,
                                const char* name);
wxPoint firstSpotOf(const ToolWindowSet& windows, const wxTopLevelWindow* window);
void storeToolWindowPlacement(const wxTopLevelWindow* window, const char* name);
// The same for a window of the set, which notes the board it was stored at.
void storeToolWindowPlacement(ToolWindowSet& windows, ToolWindow kind, const wxTopLevelWindow* window,
                              const char* name);

// After the owner changed from `before` to its present outer rectangle, and
// what it keeps clear of tool windows (its board's squares; in setup the
// whole frame) from `clearBefore`: each open tool window that it now covers,
// and did not cover before, or that now lies over what must stay clear, goes
// to the first free spot beside it, as on its first placement. A window the user put over the owner, clear of
// the board, stays where it is. Where the screen has no spot clear of the board (in setup, `needsWhole`, of
// the whole owner, whose palette and buttons must stay clear) the window is put aside (hidden) instead; the
// windows put aside before come back where they stood once that is clear.
void moveToolWindowsOffGrownOwner(ToolWindowSet& windows, const wxTopLevelWindow* owner, const wxRect& before,
                                  const wxRect& clearBefore, bool needsWhole = false);

}  // namespace zm
