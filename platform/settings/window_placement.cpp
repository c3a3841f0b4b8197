#include "platform/settings/window_placement.h"

#include <array>
#include <charconv>
#include <cstdio>

#include <map>
#include <memory>
#include <utility>

#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "platform/settings/profile_store.h"

namespace zm {

namespace {

// Larger than any real desktop, small enough that right - left never overflows.
constexpr long long kCoordinateLimit = 1'000'000;

}  // namespace

std::optional<WindowPlacement> parsePlacement(std::string_view text) {
  std::array<long long, 10> v{};
  const char* p = text.data();
  const char* const end = p + text.size();
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i > 0) {
      if (p == end || *p != ',') return std::nullopt;
      ++p;
    }
    const auto [next, ec] = std::from_chars(p, end, v[i]);
    if (ec != std::errc() || next == p) return std::nullopt;
    p = next;
  }
  if (p != end) return std::nullopt;
  for (std::size_t i = 0; i < v.size(); ++i) {
    const long long lo = i < 2 ? 0 : -kCoordinateLimit;
    if (v[i] < lo || v[i] > kCoordinateLimit) return std::nullopt;
  }
  WindowPlacement w;
  w.flags = static_cast<unsigned>(v[0]);
  w.showCommand = static_cast<unsigned>(v[1]);
  w.minX = static_cast<int>(v[2]);
  w.minY = static_cast<int>(v[3]);
  w.maxX = static_cast<int>(v[4]);
  w.maxY = static_cast<int>(v[5]);
  w.left = static_cast<int>(v[6]);
  w.top = static_cast<int>(v[7]);
  w.right = static_cast<int>(v[8]);
  w.bottom = static_cast<int>(v[9]);
  if (w.right <= w.left || w.bottom <= w.top) return std::nullopt;
  return w;
}

std::string formatPlacement(const WindowPlacement& w) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", w.flags, w.showCommand, w.minX,
                w.minY, w.maxX, w.maxY, w.left, w.top, w.right, w.bottom);
  return buf;
}

namespace {

std::optional<WindowPlacement> storedPlacement(CProfileStore& store, const char* windowName,
                                               wxTopLevelWindow* window) {
  if (window == nullptr || windowName == nullptr) return std::nullopt;
  auto placement = parsePlacement(store.getString(kPlacementSection, windowName, ""));
  if (!placement) return std::nullopt;
  if (window->IsMaximized()) window->Maximize(false);
  if (window->IsIconized()) window->Iconize(false);
  return placement;
}

}  // namespace

bool loadWindowPlacement(CProfileStore& store, const char* windowName, wxTopLevelWindow* window,
                         const std::function<wxRect(const wxRect&)>& adjust, const std::function<void()>& onceFramed) {
  const auto placement = storedPlacement(store, windowName, window);
  if (!placement) return false;
  wxRect r(wxPoint(placement->left, placement->top),
           wxSize(placement->right - placement->left, placement->bottom - placement->top));
  if (adjust) r = adjust(r);
  showWindowAt(window, r.GetTopLeft(), r.GetSize(), onceFramed);
  return true;
}

bool loadWindowPosition(CProfileStore& store, const char* windowName, wxTopLevelWindow* window,
                        const std::function<wxPoint(wxPoint)>& adjust, const std::function<void()>& onceFramed) {
  const auto placement = storedPlacement(store, windowName, window);
  if (!placement) return false;
  const wxPoint stored(placement->left, placement->top);
  showWindowAt(window, adjust ? adjust(stored) : stored, std::nullopt, onceFramed);
  return true;
}

bool windowManagerRunning() {
  const wxDisplayInfo info = wxGetDisplayInfo();
  if (info.type != wxDisplayX11 || info.dpy == nullptr) return false;
  auto* display = static_cast<Display*>(info.dpy);
  // A running manager names its check window on the root window.
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &items, &after, &data);
  const bool running = status == Success && type == XA_WINDOW && items == 1;
  if (data != nullptr) XFree(data);
  return running;
}

void fitAgainWhenPainted(wxTopLevelWindow* window, wxWindow* content) {
  if (window == nullptr || content == nullptr) return;
  auto first = std::make_shared<bool>(true);
  content->Bind(wxEVT_PAINT, [window, first](wxPaintEvent& event) {
    event.Skip();
    if (!*first) return;
    *first = false;
    window->CallAfter([window] { window->Fit(); });
  });
}

namespace {

// The windows shown through showWindowAt that the manager has not placed
// yet, with the outer rectangle each asked for. A window closed meanwhile
// stores that rectangle as it is destroyed, so its entry stays until then;
// one whose window has gone (its reference cleared) is stale.
struct AskedPlace {
  wxWeakRef<wxTopLevelWindow> window;
  wxRect rect;
  // Shown at its own size, whose outer part the toolkit only guesses until
  // it learns the manager's frame: its size is the one it has by then.
  bool ownSize = false;
  // The program has asked its place and size again. The toolkit may tell of
  // a move before the manager has framed the window (as it learns the
  // frame's size), so the wait ends only once the server shows the window
  // after that: until then it stands nowhere the user has seen.
  bool askedAgain = false;
  // The manager framed it at a spot of its own, and the program then asked
  // it back from there: the server has the frame there until it answers.
  std::optional<wxPoint> movedBackFrom;
};

std::map<const wxTopLevelWindow*, AskedPlace>& windowsAwaitingManager() {
  static std::map<const wxTopLevelWindow*, AskedPlace> windows;
  return windows;
}

std::optional<wxRect> askedPlace(const wxTopLevelWindow* window) {
  const auto asked = windowsAwaitingManager().find(window);
  if (asked == windowsAwaitingManager().end() || asked->second.window.get() != window) return std::nullopt;
  const AskedPlace& place = asked->second;
  return place.ownSize ? wxRect(place.rect.GetTopLeft(), window->GetSize()) : place.rect;
}

// The X window of a window the toolkit has made.
std::optional<std::pair<Display*, Window>> xWindowOf(const wxTopLevelWindow* window) {
  GtkWidget* widget = window->GetHandle();
  GdkWindow* shown = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
  if (shown == nullptr || !GDK_IS_X11_WINDOW(shown)) return std::nullopt;
  return std::make_pair(GDK_WINDOW_XDISPLAY(shown), GDK_WINDOW_XID(shown));
}

// Whether the X server shows the window: the manager has framed and mapped
// it. The toolkit holds a window viewable from the moment it asks to map it.
bool viewableOnServer(const wxTopLevelWindow* window) {
  const auto x = xWindowOf(window);
  XWindowAttributes attributes;
  return x && window->IsShown() && XGetWindowAttributes(x->first, x->second, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

// The manager's frame around the window as the X server shows it: the
// client window where the server has it, with the frame's extents the
// manager publishes once it has drawn the frame. None while the server does
// not show the window in a frame (as it is mapped or withdrawn, the manager
// reparents it, and the frame's own window has the client's size until it
// is decorated). The toolkit's own idea of it lags behind the server by the
// events it has yet to read.
std::optional<wxRect> frameOnServer(const wxTopLevelWindow* window) {
  if (!viewableOnServer(window)) return std::nullopt;
  const auto [display, client] = *xWindowOf(window);
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(display, client, &root, &parent, &children, &count) == 0) return std::nullopt;
  if (children != nullptr) XFree(children);
  if (parent == root) return std::nullopt;
  const Atom extentsName = XInternAtom(display, "_NET_FRAME_EXTENTS", True);
  if (extentsName == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, client, extentsName, 0, 4, False, XA_CARDINAL, &type,
                                        &format, &items, &after, &data);
  long extents[4] = {};
  const bool published = status == Success && type == XA_CARDINAL && format == 32 && items == 4;
  if (published) {
    for (int i = 0; i < 4; ++i) extents[i] = reinterpret_cast<const long*>(data)[i];
  }
  if (data != nullptr) XFree(data);
  XWindowAttributes attributes;
  Window child = 0;
  int x = 0, y = 0;
  if (!published || XGetWindowAttributes(display, client, &attributes) == 0 ||
      !XTranslateCoordinates(display, client, root, 0, 0, &x, &y, &child))
    return std::nullopt;
  const int left = static_cast<int>(extents[0]), right = static_cast<int>(extents[1]);
  const int top = static_cast<int>(extents[2]), bottom = static_cast<int>(extents[3]);
  return wxRect(x - left, y - top, attributes.width + left + right, attributes.height + top + bottom);
}

// The window's outer rectangle as the toolkit has it, its corner read from
// the frame's extents: the toolkit's own position of a window a manager has
// framed is what it last worked out from them, and after the window was
// resized while shown (setup widening the board, say) gives the client
// area's corner, one frame border right and a title bar lower.
wxRect toolkitRect(const wxTopLevelWindow* window) {
  wxRect r = window->GetRect();
  GtkWidget* widget = window->GetHandle();
  GdkWindow* shown =
      widget != nullptr && gtk_widget_get_mapped(widget) ? gtk_widget_get_window(widget) : nullptr;
  if (shown == nullptr || !window->IsShown()) return r;
  GdkRectangle frame{};
  gdk_window_get_frame_extents(shown, &frame);
  r.SetPosition(wxPoint(frame.x, frame.y));
  return r;
}

// The window's outer rectangle as the user sees it. Under a manager it is
// read from the X server: the toolkit reports the client area's size now
// and then while it learns the frame's, and its idea of the place lags
// behind the server; none while the server shows the window in no frame
// (being mapped or withdrawn), a place stored then would be one nobody saw.
// With no manager the toolkit's size holds what it allows for a frame none
// draws.
std::optional<wxRect> seenRect(const wxTopLevelWindow* window) {
  if (window->IsShown() && windowManagerRunning()) return frameOnServer(window);
  return toolkitRect(window);
}

// What each placed window last showed while it was on the screen: its
// rectangle while neither maximised nor minimised (the toolkit reports only
// the present one) and whether it was maximised. A window being destroyed
// is hidden first, and the manager then drops its state, so its placement
// is stored from these. An entry whose window has gone (its reference
// cleared) is stale, whatever window now has its address; it is still there
// while the window's destroy handlers store its placement.
struct KeptPlacement {
  wxWeakRef<wxTopLevelWindow> window;
  wxRect rect;
  bool maximised = false;
};

std::map<const wxTopLevelWindow*, KeptPlacement>& keptPlacements() {
  static std::map<const wxTopLevelWindow*, KeptPlacement> kept;
  return kept;
}

// The place the window stands at as the X server has it, kept while it is
// neither maximised nor minimised and the manager has placed it.
void keepShownRect(const wxTopLevelWindow* window) {
  if (!window->IsShown() || window->IsMaximized() || window->IsIconized()) return;
  if (askedPlace(window)) return;
  const std::optional<wxRect> seen = seenRect(window);
  if (!seen) return;
  KeptPlacement& k = keptPlacements()[window];
  k.rect = *seen;
  k.maximised = false;
}

// Ends the window's wait once it has been asked again and the server shows
// it in the manager's frame where it asked to be, or where the manager put
// it in answer to the program's move back (`told`: the server has just told
// of a move or size). A manager may frame a window at a spot of its own
// while the toolkit believes it stands where it asked, and asks nothing
// again: the move back is then asked of the server directly.
void endWaitOnceShown(const wxTopLevelWindow* window, bool told) {
  const auto asked = windowsAwaitingManager().find(window);
  if (asked == windowsAwaitingManager().end() || asked->second.window.get() != window) return;
  AskedPlace& place = asked->second;
  if (!place.askedAgain) return;
  const std::optional<wxRect> frame = frameOnServer(window);
  if (!frame) return;
  const wxPoint wanted = place.rect.GetTopLeft(), at = frame->GetTopLeft();
  if (at != wanted && !(told && place.movedBackFrom && at != *place.movedBackFrom)) {
    if (!place.movedBackFrom) {
      place.movedBackFrom = at;
      gdk_window_move(gtk_widget_get_window(window->GetHandle()), wanted.x, wanted.y);
    }
    return;
  }
  windowsAwaitingManager().erase(asked);
  keepShownRect(window);
}

// The server tells of each move and size the manager made: the toolkit's
// move events come when a move is asked, before it is made, and none may
// come when it is made.
gboolean onConfigured(GtkWidget*, GdkEvent*, gpointer window) {
  endWaitOnceShown(static_cast<wxTopLevelWindow*>(window), true);
  keepShownRect(static_cast<wxTopLevelWindow*>(window));
  return FALSE;
}

// The manager has framed and placed the window.
gboolean onMapped(GtkWidget*, GdkEvent*, gpointer window) {
  endWaitOnceShown(static_cast<wxTopLevelWindow*>(window), false);
  return FALSE;
}

void keepPlacement(wxTopLevelWindow* window) {
  auto& all = keptPlacements();
  std::erase_if(all, [](const auto& entry) { return entry.second.window.get() == nullptr; });
  KeptPlacement& kept = all[window];
  if (kept.window.get() == window) return;
  kept.window = window;
  kept.rect = seenRect(window).value_or(toolkitRect(window));
  kept.maximised = window->IsMaximized();
  // The window manager sets the maximised state before it resizes the
  // window, and clears it before it gives the old size back: every move and
  // size in between is the maximised one's and passes by. The toolkit may
  // also learn the size of the manager's frame without a size event: the
  // rectangle the window has when it is maximised is the last normal one.
  const auto note = [window](wxEvent& event) {
    event.Skip();
    if (!window->IsShown() || window->IsMaximized() || window->IsIconized()) return;
    // Until the manager has placed it, the window stands nowhere the user
    // has seen: what it asked for is kept.
    const std::optional<wxRect> asked = askedPlace(window);
    const std::optional<wxRect> seen = asked ? asked : seenRect(window);
    if (!seen) return;
    KeptPlacement& k = keptPlacements()[window];
    k.rect = *seen;
    k.maximised = false;
  };
  window->Bind(wxEVT_SIZE, note);
  window->Bind(wxEVT_MOVE, note);
  // Before the toolkit's own handlers, which stop the signal for a move
  // that leaves the size as it was.
  if (GtkWidget* widget = window->GetHandle()) {
    g_signal_connect(widget, "configure-event", G_CALLBACK(onConfigured), window);
    g_signal_connect(widget, "map-event", G_CALLBACK(onMapped), window);
  }
  window->Bind(wxEVT_MAXIMIZE, [window](wxMaximizeEvent& event) {
    event.Skip();
    if (!window->IsShown() || window->IsIconized()) return;
    // The rectangle kept is the last one shown before: by now the server
    // may have the frame at its maximised place already.
    keptPlacements()[window].maximised = true;
  });
}

// The window's placement to store: its rectangle, or the one it comes back
// to when maximised or minimised, and whether it is maximised.
struct PlacementNow {
  wxRect rect;
  bool maximised = false;
  bool iconized = false;
};

PlacementNow placementNow(const wxTopLevelWindow* window) {
  // Closed before the manager has placed it, a window keeps the place it
  // was to have: where it stands meanwhile is the toolkit's guess.
  if (const std::optional<wxRect> asked = askedPlace(window)) return {*asked, false, false};
  const auto kept = keptPlacements().find(window);
  if (kept == keptPlacements().end() || kept->second.window.get() != window)
    return {seenRect(window).value_or(toolkitRect(window)), window->IsMaximized(), window->IsIconized()};
  if (!window->IsShown()) return {kept->second.rect, kept->second.maximised, false};
  // Stored now and again as it is destroyed, hidden by then: the same place.
  keepShownRect(window);
  const bool maximised = window->IsMaximized(), iconized = window->IsIconized();
  return {kept->second.rect, maximised, iconized};
}

}  // namespace

bool awaitingWindowManager(const wxTopLevelWindow* window) { return askedPlace(window).has_value(); }

void showWindowAt(wxTopLevelWindow* window, wxPoint position, std::optional<wxSize> outerSize,
                  std::function<void()> onceFramed) {
  if (window == nullptr) return;
  keepPlacement(window);
  if (outerSize) window->SetSize(*outerSize);
  window->Move(position);
  // The toolkit asks nothing of the server for a position it believes the
  // window has already (the top-left corner of a window never shown): the
  // manager would then place it by its own rules. Asked always, the position
  // is one the program gave, which the manager keeps.
  if (GtkWidget* widget = window->GetHandle(); widget != nullptr && !window->IsShown())
    gtk_window_move(GTK_WINDOW(widget), position.x, position.y);
  if (!window->IsShown() && windowManagerRunning()) {
    // The manager's placement is the first move after mapping; the first
    // paint comes after it, so a window left where it asked to be stops
    // waiting there and a later move by the user is never undone. The size
    // is asked again as well: a size set before the manager's frame was
    // known leaves the client area off by the frame's difference.
    std::erase_if(windowsAwaitingManager(),
                  [](const auto& entry) { return entry.second.window.get() == nullptr; });
    AskedPlace& place = windowsAwaitingManager()[window];
    place = AskedPlace();
    place.window = window;
    place.rect = wxRect(position, outerSize.value_or(window->GetSize()));
    place.ownSize = !outerSize.has_value();
    auto waiting = std::make_shared<bool>(true);
    const auto settle = [window, position, outerSize, waiting, onceFramed](bool moved) {
      if (!*waiting) return;
      *waiting = false;
      window->CallAfter([window, position, outerSize, moved, onceFramed] {
        if (outerSize) window->SetSize(*outerSize);
        if (moved) window->Move(position);
        const wxRect before = window->GetRect();
        if (onceFramed) onceFramed();
        const auto asked = windowsAwaitingManager().find(window);
        if (asked == windowsAwaitingManager().end()) return;
        AskedPlace& again = asked->second;
        again.askedAgain = true;
        // Where `onceFramed` moved or sized it is the place it now asks for.
        const wxRect after = window->GetRect();
        if (after.GetTopLeft() != before.GetTopLeft()) again.rect.SetPosition(after.GetTopLeft());
        if (after.GetSize() != before.GetSize()) again.rect.SetSize(after.GetSize());
        endWaitOnceShown(window, false);
      });
    };
    window->Bind(wxEVT_MOVE, [settle, position](wxMoveEvent& event) {
      event.Skip();
      settle(event.GetPosition() != position);
    });
    window->Bind(wxEVT_PAINT, [settle](wxPaintEvent& event) {
      event.Skip();
      settle(false);
    });
    window->Show();
    return;
  }
  window->Show();
  if (onceFramed) onceFramed();
}

bool saveWindowPlacement(CProfileStore& store, const char* windowName, const wxTopLevelWindow* window,
                         const std::function<wxRect(const wxRect&)>& adjust) {
  if (window == nullptr || windowName == nullptr) return false;
  // A maximised or minimised window keeps the rectangle it comes back to.
  const PlacementNow now = placementNow(window);
  const wxRect r = adjust ? adjust(now.rect) : now.rect;
  if (r.width <= 0 || r.height <= 0) return false;
  WindowPlacement w;
  w.flags = now.maximised ? kPlacementRestoreToMaximised : 0;
  w.showCommand = now.iconized ? kShowMinimised : now.maximised ? kShowMaximised : kShowNormal;
  w.left = r.x;
  w.top = r.y;
  w.right = r.x + r.width;
  w.bottom = r.y + r.height;
  return store.writeString(kPlacementSection, windowName, formatPlacement(w).c_str());
}

}  // namespace zm
