#include "player/windows/tool_window_spot.h"

#include <algorithm>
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
  const int rightX = owner.GetRight() + 1 + kToolWindowGap;
  const int leftX = owner.x - kToolWindowGap - size.x;
  const bool rightFits = rightX + size.x <= screen.GetRight() + 1;
  const bool leftFits = leftX >= screen.x;
  if (rightFits) {
    if (auto spot = freeSpotInColumn(rightX, top, size, taken, screen)) return *spot;
  }
  if (leftFits) {
    if (auto spot = freeSpotInColumn(leftX, top, size, taken, screen)) return *spot;
  }
  const int x = rightFits ? rightX : leftFits ? leftX : screen.GetRight() + 1 - size.x;
  const int steps = static_cast<int>(taken.size());
  const int room = std::max(1, (screen.GetBottom() + 1 - size.y - top) / kToolWindowCascadeStep + 1);
  const int y = top + (steps % room) * kToolWindowCascadeStep;
  return wxPoint(std::max(x, screen.x), std::max(y, screen.y));
}

}  // namespace zm
