#include "platform/settings/window_placement.h"

#include <array>
#include <charconv>
#include <cstdio>

#include <wx/toplevel.h>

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

bool loadWindowPlacement(CProfileStore& store, const char* windowName, wxTopLevelWindow* window) {
  if (window == nullptr || windowName == nullptr) return false;
  const std::string text = store.getString(kPlacementSection, windowName, "");
  const auto placement = parsePlacement(text);
  if (!placement) return false;
  if (window->IsMaximized()) window->Maximize(false);
  if (window->IsIconized()) window->Iconize(false);
  window->SetSize(placement->left, placement->top, placement->right - placement->left,
                  placement->bottom - placement->top);
  window->Show();
  return true;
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
