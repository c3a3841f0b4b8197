// Where the program puts a tool window: beside the main window, else below
// or above it, on the board only where the screen has no room elsewhere, and
// never on another tool window while there is room.
#pragma once

#include <vector>

#include <wx/gdicmn.h>

namespace zm {

// Gap left between two windows.
inline constexpr int kToolWindowGap = 4;
// Step between the windows of a cascade, where every free spot is taken.
inline constexpr int kToolWindowCascadeStep = 24;

// The top-left corner for a window of `size`, on no part of `owner` while
// the screen has room for that: the highest free spot, top down from the
// owner's top, of the column right of `owner`, else of the next column out
// beside a taken window, else the same leftwards; else the row nearest below
// the owner, else above it. Where every such spot is taken, a cascade over
// the first of those places that holds the window, one step on for each
// window already `taken`; where none does, the corner of the screen where it
// covers least of the owner. Rectangles are outer ones, `screen` is the
// usable part of the owner's display, and the spot always lies on it.
wxPoint freeSpotBeside(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                       const wxRect& screen);

// A window's stored outer rectangle as it is shown on `screen`: at least
// `least` (the size the window cannot go below), no larger than the screen
// where it can be smaller, and moved, when it runs off the screen, just as
// far as it takes to lie whole on it.
wxRect keptOnScreen(wxRect stored, wxSize least, const wxRect& screen);

}  // namespace zm
