// The screen as the program's windows meet it: the usable part of the
// display a window is on, and what the window manager's frame adds around a
// window, counted with an allowance until the manager has framed it.
#pragma once

#include <wx/gdicmn.h>

#include "player/board/board_geometry.h"

class wxTopLevelWindow;
class wxWindow;

namespace zm {

// The work area (the display less its panels and docks) of the display
// `window` is on; of the first display while it is on none.
wxRect workAreaOf(const wxWindow& window);

// Before the window manager has framed a window, the toolkit reports its
// outer size as its client size (with its menu bar's once the bar is in
// place): the frame is then counted with allowances that cover the usual
// ones. Side borders together, and title bar with bottom border:
inline constexpr PixelSize kFrameAllowance{4, 32};
// A menu bar not yet in place.
inline constexpr int kMenuBarAllowance = 28;
// Less than this counted above a window's client area and its menu bar: the
// manager has not framed it yet.
inline constexpr int kLeastTitleBar = 12;

// What a frame with a menu bar adds around its client area before it is
// framed and its menu bar is in place.
inline constexpr PixelSize kUnframedFrameExtra{kFrameAllowance.width, kFrameAllowance.height + kMenuBarAllowance};

// The window's outer rectangle, its frame counted with the allowance while
// the manager has not framed it.
wxRect outerRectOf(const wxTopLevelWindow& window);

// The top-left corner the outer rectangle `r` takes to stand whole on `area`,
// moved just as far as that takes; where it is larger, its top-left corner
// stays on it.
wxPoint wholeOnArea(const wxRect& r, const wxRect& area);

// Moves the window just as far as it takes to stand whole on the work area
// of its owner's display (of its own when it has no owner), once its frame
// is known: a size guessed before the manager framed it may have left part
// of it off. Where the window is larger, its top-left corner stays on it.
void moveWholeOntoWorkArea(wxTopLevelWindow& window);
// The same now and at each change of size in the next second: the toolkit
// may give a window the size its contents need only after the manager has
// framed it (a size stored smaller than that, say). A user's own resizing
// comes later.
void keepWholeOnWorkAreaWhileSettling(wxTopLevelWindow& window);

// Where a window whose outer rectangle is `outer` stands whole on `area`: no
// wider or taller than the area, and moved in just as far as it runs over
// an edge; where it lies whole on the area, where it is, as the user put it.
wxRect keptWholeWithin(const wxRect& outer, const wxRect& area);
// After a window has grown (its captions longer in another language): it
// stands whole on `area`, the work area of its owner's display (of its own
// when it has no owner) by default. Moved in as far as it runs over; where
// its contents ask for more than the area holds, it takes the area's size,
// as its least size too, and its contents are laid out in that.
void keepGrownWindowWhole(wxTopLevelWindow& window, const wxRect& area);
void keepGrownWindowWhole(wxTopLevelWindow& window);

}  // namespace zm
