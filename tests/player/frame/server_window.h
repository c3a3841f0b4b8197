// Top-level windows as the X server and the window manager have them, read
// without the toolkit: what a user sees may differ from what the toolkit
// believes it asked for.
#pragma once

#include <optional>
#include <string>

#include <wx/gdicmn.h>
#include <wx/image.h>

class wxTopLevelWindow;
class wxWindow;

namespace zm::test {

// A top-level window as the X server has it: its client window (found by
// title in the manager's client list), where it stands on the screen, its
// size, the size hints the program gave the manager, and what the manager
// says of it: the height of its frame above the client (the title bar; 0
// until it has framed the window), whether it is maximised and whether it
// holds the keyboard focus.
struct ServerWindow {
  bool found = false;
  bool viewable = false;
  wxPoint origin;
  wxSize size;
  wxSize minHint, maxHint;
  int frameTop = 0;
  int frameLeft = 0, frameRight = 0, frameBottom = 0;
  // Whether the manager has published its frame's extents.
  bool framed = false;
  bool maximised = false;
  // The keyboard focus is in it (itself or a window inside it): keys typed
  // now go to it.
  bool focused = false;
  // The top-level window of the screen that holds it: the manager's frame.
  unsigned long topLevel = 0;

  // The window with the manager's frame, as the user sees it on the screen.
  wxRect outer() const {
    return wxRect(origin - wxPoint(frameLeft, frameTop), size + wxSize(frameLeft + frameRight, frameTop + frameBottom));
  }
};

ServerWindow serverWindowOf(const wxTopLevelWindow* window);
// The work area of the screen the windows stand on, and a rectangle as a
// failure tells it: "(x, y) width x height".
wxRect workArea();
std::string text(const wxRect& r);
// The window stands on the X server where the program last put it: shown,
// framed by the window manager, its frame's corner where the toolkit has
// it. A move the program has asked for and the manager has yet to make
// (the program settles its windows on the work area after their first
// paint) would carry a point the user aims at away from under the pointer.
bool standsWherePlaced(const wxTopLevelWindow* window);
// The top-level window of the screen under screen point `p` (a window
// manager's frame), 0 when there is none; and where its corner stands now,
// none once it is gone.
unsigned long topLevelAt(wxPoint p);
std::optional<wxPoint> cornerOf(unsigned long topLevel);
// The same, of the newest window of its title: a dialog titled like a tool
// window that stands open.
ServerWindow newestServerWindowOf(const wxTopLevelWindow* window);
// The same for the window titled `title`, another program's too.
ServerWindow serverWindowTitled(const std::string& title);

// The pixels the X server shows in the window's client area, read from the
// screen (nothing may stand over it); an empty image when they cannot be read.
wxImage screenImageOf(const wxWindow* window);

}  // namespace zm::test
