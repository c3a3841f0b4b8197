// Under a window manager wx shows a top-level window only once the manager
// has told it the frame's borders, and on the way it hands the window's
// content a passing allocation of a pixel or two. Laid out at that size,
// toolbars, text fields and scrolled windows get less room than their own
// borders and GTK complains; a moment later the real size arrives.
#pragma once

#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace zm {

// The smallest client area the window's content takes: its sizer's minimum,
// or that of its only child; none when it has neither.
wxSize contentMinimum(const wxTopLevelWindow* window);

// Gives a window of fixed size (no resize border) the client area `size`.
// Asked for the size it already has, the toolkit would still pin the client
// area to the width it last noted, and that width is a placeholder once the
// window manager has told it the frame's borders: the next layout would then
// shrink the window to its menu bar. So the size is asked only when it is
// another.
void fitFixedClientArea(wxTopLevelWindow* window, wxSize size);

// Lays the window out only at client sizes that hold its content; at a
// smaller one its controls keep the sizes they had.
void layOutOnlyWhereContentFits(wxTopLevelWindow* window);

}  // namespace zm
