/*
 * Asks the X server directly, through the toolkit's own display connection, where top-level
 * windows stand and what the window manager says of them. A lookup by title walks the manager's
 * client list and hands each entry to clientTitled, which gathers title, geometry, frame, state,
 * hints and focus into one ServerWindow. Windows may vanish between requests, so the reads of
 * client and top-level windows run under an XErrorTrap, and a failed read yields an empty result.
 * Nothing is cached: each call gives the state of that moment, so a caller waiting for a change
 * has to ask again.
 */
#include "tests/player/frame/server_window.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "tests/player/frame/window_manager_display.h"

// Last: Xlib's macros (None, Status) would clash with names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace zm::test {

wxRect workArea() { return wxDisplay(0u).GetClientArea(); }

std::string text(const wxRect& r) {
  return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
         std::to_string(r.height);
}

ServerWindow serverWindowOf(const wxTopLevelWindow* window) { return serverWindowTitled(window->GetTitle().utf8_string()); }

bool standsWherePlaced(const wxTopLevelWindow* window) {
  const ServerWindow real = serverWindowOf(window);
  // The comparison is exact and uses the frame's corner, not the client's: a client at (105, 130)
  // with a left border of 5 and a title bar of 30 has its corner at (100, 100).
  return real.viewable && real.framed && real.outer().GetTopLeft() == window->GetPosition();
}

unsigned long topLevelAt(wxPoint p) {
  auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
  const Window root = DefaultRootWindow(display);
  Window child = 0;
  int x = 0, y = 0;
  // Translating from the root to itself leaves the point unchanged; the call is made for its last
  // argument, the root's mapped child that contains the point, or 0.
  XTranslateCoordinates(display, root, root, p.x, p.y, &x, &y, &child);
  return child;
}

std::optional<wxPoint> cornerOf(unsigned long topLevel) {
  auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
  XErrorTrap gone;
  XWindowAttributes attributes;
  // 0 is what topLevelAt gives for no window, and it is turned away before any request is sent.
  if (topLevel == 0 || XGetWindowAttributes(display, topLevel, &attributes) == 0 || gone.failed())
    return std::nullopt;
  return wxPoint(attributes.x, attributes.y);
}

namespace {

// The window's parent as the server has it; none when the window is gone.
Window parentOf(Display* display, Window w) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (XQueryTree(display, w, &root, &parent, &children, &count) == 0) return 0;
  // Xlib allocates the list of children even though only the parent is wanted, so it has to be
  // freed here.
  if (children != nullptr) XFree(children);
  return parent;
}

// The client window `client`, whose title is `title`, as the server has it;
// not found when it has another title, or is gone.
ServerWindow clientTitled(Display* display, Window client, const std::string& title) {
  ServerWindow out;
  // The manager lists a window until it has learnt that it is destroyed,
  // and a window can go between any two requests: one gone fails them.
  XErrorTrap gone;
  char* name = nullptr;
  const bool same = XFetchName(display, client, &name) != 0 && name != nullptr && title == name;
  if (name != nullptr) XFree(name);
  XWindowAttributes attributes;
  if (!same || XGetWindowAttributes(display, client, &attributes) == 0) return out;
  out.found = true;
  out.viewable = attributes.map_state == IsViewable;
  out.size = wxSize(attributes.width, attributes.height);
  Window child = 0;
  // The attributes' x and y are relative to the parent, which is the manager's frame once there is
  // one, so the client's corner is translated to root coordinates instead.
  XTranslateCoordinates(display, client, DefaultRootWindow(display), 0, 0, &out.origin.x, &out.origin.y, &child);
  // left, right, top, bottom
  const std::vector<unsigned long> extents = test::windowProperty(client, "_NET_FRAME_EXTENTS", 4);
  // Without all four extents the window stays unframed with borders of 0, and outer() is then just
  // the client area.
  if (extents.size() == 4) {
    out.framed = true;
    out.frameLeft = static_cast<int>(extents[0]);
    out.frameRight = static_cast<int>(extents[1]);
    out.frameTop = static_cast<int>(extents[2]);
    out.frameBottom = static_cast<int>(extents[3]);
  }
  const std::vector<unsigned long> state = test::windowProperty(client, "_NET_WM_STATE");
  const auto has = [&state, display](const char* atomName) {
    // True asks only for an atom that already exists; a name nobody has interned gives None and
    // counts as a state not set.
    const Atom atom = XInternAtom(display, atomName, True);
    return atom != None && std::find(state.begin(), state.end(), atom) != state.end();
  };
  // A window stretched in one direction only does not count as maximised.
  out.maximised = has("_NET_WM_STATE_MAXIMIZED_VERT") && has("_NET_WM_STATE_MAXIMIZED_HORZ");
  XSizeHints hints{};
  long supplied = 0;
  if (XGetWMNormalHints(display, client, &hints, &supplied) != 0) {
    // The flags tell which hints the program supplied; a size without its flag stays at its
    // default.
    if (hints.flags & PMinSize) out.minHint = wxSize(hints.min_width, hints.min_height);
    if (hints.flags & PMaxSize) out.maxHint = wxSize(hints.max_width, hints.max_height);
  }
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  // The focus may be in a nested child, so the walk climbs from it towards the root until it meets
  // the client. PointerRoot is a special value, not a window, and must not be queried.
  for (Window w = focus; w != 0 && w != PointerRoot && w != DefaultRootWindow(display) && !out.focused;
       w = parentOf(display, w))
    out.focused = w == client;
  // The last window before the root is the manager's frame, or the client itself while it has no
  // frame.
  for (Window w = client; w != 0 && w != DefaultRootWindow(display); w = parentOf(display, w))
    out.topLevel = w;
  // What was read of a window that went meanwhile is no window's.
  return gone.failed() ? ServerWindow{} : out;
}

}  // namespace

ServerWindow serverWindowTitled(const std::string& title) {
  auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
  for (const unsigned long client : windowProperty(DefaultRootWindow(display), "_NET_CLIENT_LIST", 1024)) {
    const ServerWindow window = clientTitled(display, client, title);
    // With several windows of one title the first in the list wins; newestServerWindowOf searches
    // from the other end.
    if (window.found) return window;
  }
  return {};
}

ServerWindow newestServerWindowOf(const wxTopLevelWindow* window) {
  auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
  const std::string title = window->GetTitle().utf8_string();
  // The manager lists its clients oldest first.
  const std::vector<unsigned long> clients = windowProperty(DefaultRootWindow(display), "_NET_CLIENT_LIST", 1024);
  for (auto client = clients.rbegin(); client != clients.rend(); ++client) {
    const ServerWindow found = clientTitled(display, *client, title);
    if (found.found) return found;
  }
  return {};
}

wxImage screenImageOf(const wxWindow* window) {
  auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
  const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
  const wxSize size = window->GetClientSize();
  if (display == nullptr || size.x <= 0 || size.y <= 0) return wxImage();
  // A window reaching past the screen's edge fails the request (BadMatch).
  const XErrorTrap offScreen;
  XImage* shot = XGetImage(display, DefaultRootWindow(display), origin.x, origin.y, static_cast<unsigned>(size.x),
                           static_cast<unsigned>(size.y), AllPlanes, ZPixmap);
  if (shot == nullptr) return wxImage();
  wxImage image(size.x, size.y);
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      const unsigned long pixel = XGetPixel(shot, x, y);
      // The shifts fit masks of 0xff0000, 0x00ff00 and 0x0000ff: pixel 0x336699 becomes red 0x33,
      // green 0x66 and blue 0x99.
      image.SetRGB(x, y, static_cast<unsigned char>((pixel & shot->red_mask) >> 16),
                   static_cast<unsigned char>((pixel & shot->green_mask) >> 8),
                   static_cast<unsigned char>(pixel & shot->blue_mask));
    }
  }
  XDestroyImage(shot);
  return image;
}

}  // namespace zm::test
