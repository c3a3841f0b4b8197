#include "player/windows/tool_window_spot.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace zm {

namespace {

// The highest spot at `x`, from `top` down, where the window overlaps no
// taken one; none when it would run off the screen's bottom.
std::optional<wxPoint> freeSpotInColumn(int x, int top, wxSize size, const std::vector<wxRect>& taken,
                                        const wxRect& screen) {
  int y = top;
  for (;;) {
    if (y + size.y > screen.GetBottom() + 1) return std::nullopt;
    const wxRect wanted(wxPoint(x, y), size);
    int below = y;
    for (const wxRect& r : taken) {
      if (r.Intersects(wxRect(wanted).Inflate(kToolWindowGap - 1))) below = std::max(below, r.GetBottom() + 1 + kToolWindowGap);
    }
    if (below == y) return wxPoint(x, y);
    y = below;
  }
}

}  // namespace

wxPoint freeSpotBeside(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                       const wxRect& screen) {
  const int top = std::max(owner.y, screen.y);
  // Columns right of the owner, nearest first: the first one beside it, then
  // one beside each taken window there; the same on its left.
  std::vector<int> right = {owner.GetRight() + 1 + kToolWindowGap};
  std::vector<int> left = {owner.x - kToolWindowGap - size.x};
  for (const wxRect& r : taken) {
    if (r.x >= right.front()) right.push_back(r.GetRight() + 1 + kToolWindowGap);
    if (r.GetRight() < owner.x) left.push_back(r.x - kToolWindowGap - size.x);
  }
  std::sort(right.begin(), right.end());
  std::sort(left.begin(), left.end(), std::greater<>());
  const auto fits = [&](int x) { return x >= screen.x && x + size.x <= screen.GetRight() + 1; };
  for (const auto* columns : {&right, &left}) {
    for (const int x : *columns) {
      if (!fits(x)) continue;
      if (auto spot = freeSpotInColumn(x, top, size, taken, screen)) return *spot;
    }
  }
  const int x = fits(right.front()) ? right.front() : fits(left.front()) ? left.front() : screen.GetRight() + 1 - size.x;
  const int steps = static_cast<int>(taken.size());
  const int room = std::max(1, (screen.GetBottom() + 1 - size.y - top) / kToolWindowCascadeStep + 1);
  const int y = top + (steps % room) * kToolWindowCascadeStep;
  return wxPoint(std::max(x, screen.x), std::max(y, screen.y));
}

}  // namespace zm
