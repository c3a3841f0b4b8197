#include "player/windows/tool_window_spot.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace zm {

namespace {

// Whether a window at `wanted` keeps the gap to every taken window.
bool clearOfTaken(const wxRect& wanted, const std::vector<wxRect>& taken) {
  const wxRect kept = wxRect(wanted).Inflate(kToolWindowGap - 1);
  return std::none_of(taken.begin(), taken.end(), [&](const wxRect& r) { return r.Intersects(kept); });
}

bool onScreen(const wxRect& r, const wxRect& screen) { return screen.Contains(r); }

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

// The spot nearest the owner in the band of rows below it (`below`) or above
// it: rows from the owner's edge outwards, each from the owner's left edge
// rightwards, then leftwards; rows and places start at the owner's edges and
// at the edges of the taken windows.
std::optional<wxPoint> freeSpotInRows(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                                      const wxRect& screen, bool below) {
  std::vector<int> rows = {below ? owner.GetBottom() + 1 + kToolWindowGap : owner.y - kToolWindowGap - size.y};
  std::vector<int> places = {std::clamp(owner.x, screen.x, std::max(screen.x, screen.GetRight() + 1 - size.x))};
  for (const wxRect& r : taken) {
    const int row = below ? r.GetBottom() + 1 + kToolWindowGap : r.y - kToolWindowGap - size.y;
    if (below ? row > rows.front() : row < rows.front()) rows.push_back(row);
    places.push_back(r.GetRight() + 1 + kToolWindowGap);
    places.push_back(r.x - kToolWindowGap - size.x);
  }
  if (below) {
    std::sort(rows.begin(), rows.end());
  } else {
    std::sort(rows.begin(), rows.end(), std::greater<>());
  }
  const int from = places.front();
  std::sort(places.begin(), places.end(), [from](int a, int b) {
    // Rightwards from the owner's edge first, then leftwards, nearest first.
    if ((a >= from) != (b >= from)) return a >= from;
    return a >= from ? a < b : a > b;
  });
  for (const int y : rows) {
    for (const int x : places) {
      const wxRect wanted(wxPoint(x, y), size);
      if (onScreen(wanted, screen) && clearOfTaken(wanted, taken)) return wanted.GetTopLeft();
    }
  }
  return std::nullopt;
}

// How much of `owner` a window at `spot` covers.
long long coveredArea(const wxRect& owner, const wxRect& spot) {
  const wxRect both = wxRect(owner).Intersect(spot);
  return both.IsEmpty() ? 0 : static_cast<long long>(both.width) * both.height;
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
  // Below the owner, then above it.
  for (const bool below : {true, false}) {
    if (auto spot = freeSpotInRows(owner, size, taken, screen, below)) return *spot;
  }
  // Every free spot is taken: a cascade where the window still covers
  // nothing of the owner, one step on for each window already taken.
  const int steps = static_cast<int>(taken.size());
  const auto cascade = [&](wxPoint first, int room) {
    const int turns = std::max(1, room / kToolWindowCascadeStep + 1);
    return first + wxSize(0, (steps % turns) * kToolWindowCascadeStep);
  };
  if (const int x = fits(right.front()) ? right.front() : left.front(); fits(x)) {
    const int roomDown = screen.GetBottom() + 1 - size.y - top;
    if (roomDown >= 0) return cascade(wxPoint(x, top), roomDown);
  }
  const int inside = std::clamp(owner.x, screen.x, std::max(screen.x, screen.GetRight() + 1 - size.x));
  const int belowTop = owner.GetBottom() + 1 + kToolWindowGap;
  if (size.x <= screen.width && belowTop + size.y <= screen.GetBottom() + 1) {
    return cascade(wxPoint(inside, belowTop), screen.GetBottom() + 1 - size.y - belowTop);
  }
  const int aboveTop = owner.y - kToolWindowGap - size.y;
  if (size.x <= screen.width && aboveTop >= screen.y) return wxPoint(inside, aboveTop);
  // No room clear of the owner: the corner of the screen where the window
  // covers least of it, the right and the bottom first.
  const int rightX = std::max(screen.x, screen.GetRight() + 1 - size.x);
  const int bottomY = std::max(screen.y, screen.GetBottom() + 1 - size.y);
  wxPoint best(rightX, bottomY);
  long long least = coveredArea(owner, wxRect(best, size));
  for (const int x : {rightX, screen.x}) {
    for (const int y : {bottomY, screen.y}) {
      const long long covered = coveredArea(owner, wxRect(wxPoint(x, y), size));
      if (covered < least) {
        least = covered;
        best = wxPoint(x, y);
      }
    }
  }
  return best;
}

wxRect keptOnScreen(wxRect stored, wxSize least, const wxRect& screen) {
  stored.width = std::max(stored.width, least.x);
  stored.height = std::max(stored.height, least.y);
  stored.width = std::min(stored.width, std::max(screen.width, least.x));
  stored.height = std::min(stored.height, std::max(screen.height, least.y));
  stored.x = std::clamp(stored.x, screen.x, std::max(screen.x, screen.GetRight() + 1 - stored.width));
  stored.y = std::clamp(stored.y, screen.y, std::max(screen.y, screen.GetBottom() + 1 - stored.height));
  return stored;
}

}  // namespace zm
