// Where a tool window that was never placed opens: beside the main window,
// never on the board, and never on another tool window while there is room.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

namespace zm {

// Gap left between two windows.
inline constexpr int kToolWindowGap = 4;
// Step between the windows of a cascade, where no column has room.
inline constexpr int kToolWindowCascadeStep = 24;

// The top-left corner for a window of `size`: the highest free spot of the
// column right of `owner`, else of the column left of it, top down from the
// owner's top; where neither has room, a cascade over the column that fits
// the screen, one step on for each window already `taken`. Rectangles are
// outer ones, `screen` is the usable part of the owner's display.
wxPoint freeSpotBeside(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                       const wxRect& screen);

}  // namespace zm
