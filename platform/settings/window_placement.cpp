#include "platform/settings/window_placement.h"

#include <array>
#include <charconv>
#include <cstdio>

#include <memory>

#include <wx/toplevel.h>
#include <wx/utils.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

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

bool loadWindowPlacement(CProfileStore& store, const char* windowName, wxTopLevelWindow* window) {
  const auto placement = storedPlacement(store, windowName, window);
  if (!placement) return false;
  window->SetSize(placement->right - placement->left, placement->bottom - placement->top);
  showWindowAt(window, wxPoint(placement->left, placement->top));
  return true;
}

bool loadWindowPosition(CProfileStore& store, const char* windowName, wxTopLevelWindow* window) {
  const auto placement = storedPlacement(store, windowName, window);
  if (!placement) return false;
  showWindowAt(window, wxPoint(placement->left, placement->top));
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

void showWindowAt(wxTopLevelWindow* window, wxPoint position) {
  if (window == nullptr) return;
  window->Move(position);
  if (!window->IsShown() && windowManagerRunning()) {
    // The manager's placement is the first move after mapping; the first
    // paint comes after it, so a window left where it asked to be stops
    // waiting there and a later move by the user is never undone.
    auto waiting = std::make_shared<bool>(true);
    window->Bind(wxEVT_MOVE, [window, position, waiting](wxMoveEvent& event) {
      event.Skip();
      if (!*waiting) return;
      *waiting = false;
      if (event.GetPosition() != position) window->CallAfter([window, position] { window->Move(position); });
    });
    window->Bind(wxEVT_PAINT, [waiting](wxPaintEvent& event) {
      event.Skip();
      *waiting = false;
    });
  }
  window->Show();
}

bool saveWindowPlacement(CProfileStore& store, const char* windowName,
                         const wxTopLevelWindow* window) {
  if (window == nullptr || windowName == nullptr) return false;
  const wxRect r = window->GetRect();
  if (r.width <= 0 || r.height <= 0) return false;
  WindowPlacement w;
  w.flags = window->IsMaximized() ? kPlacementRestoreToMaximised : 0;
  w.showCommand = window->IsIconized()    ? kShowMinimised
                  : window->IsMaximized() ? kShowMaximised
                                          : kShowNormal;
  w.left = r.x;
  w.top = r.y;
  w.right = r.x + r.width;
  w.bottom = r.y + r.height;
  return store.writeString(kPlacementSection, windowName, formatPlacement(w).c_str());
}

}  // namespace zm
