// Where a dialog that works on one window opens: beside that window, so
// that it hides nothing of what it changes (a clock's times while they are
// set), where the screen has room for it there.
#pragma once

#include <optional>

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace zm {

// The top-left corner for a window of `size` beside `window` (outer
// rectangles): right of it, else left of it, level with its top as far as
// the screen allows; else below it, else above it, level with its left
// edge. Whole on `screen` and clear of `window` by a gap; none where the
// screen has no such room.
std::optional<wxPoint> spotBesideWindow(const wxRect& window, wxSize size, const wxRect& screen);

// Moves `dialog` beside its parent window, on the work area of the parent's
// display; centres it on its parent where that has no room, or where the
// parent is no top-level window.
void openBesideParent(wxTopLevelWindow& dialog);

}  // namespace zm
