// Top-level windows as the X server and the window manager have them, read
// without the toolkit: what a user sees may differ from what the toolkit
// believes it asked for.
#pragma once

#include <string>

#include <wx/gdicmn.h>
#include <wx/image.h>

class wxTopLevelWindow;
class wxWindow;

namespace zm {
class CMainWindow;
}

namespace zm::test {

// A top-level window as the X server has it: its client window (found by
// title in the manager's client list), where it stands on the screen, its
// size, the size hints the program gave the manager, and what the manager
// says of it: the height of its frame above the client (the title bar; 0
// until it has framed the window) and whether it is maximised.
struct ServerWindow {
  bool found = false;
  bool viewable = false;
  wxPoint origin;
  wxSize size;
  wxSize minHint, maxHint;
  int frameTop = 0;
  int frameLeft = 0, frameRight = 0, frameBottom = 0;
  bool maximised = false;

  // The window with the manager's frame, as the user sees it on the screen.
  wxRect outer() const {
    return wxRect(origin - wxPoint(frameLeft, frameTop), size + wxSize(frameLeft + frameRight, frameTop + frameBottom));
  }
};

ServerWindow serverWindowOf(const wxTopLevelWindow* window);
// The same for the window titled `title`, another program's too.
ServerWindow serverWindowTitled(const std::string& title);

// The pixels the X server shows in the window's client area, read from the
// screen (nothing may stand over it); an empty image when they cannot be read.
wxImage screenImageOf(const wxWindow* window);

// The frame has the size of the board and the toolbars of its size, for the
// toolkit and on the X server, whose client window also holds the menu bar;
// its fixed size is the one the manager was told.
bool frameFitsBoard(const CMainWindow& frame, int boardSize);

}  // namespace zm::test
