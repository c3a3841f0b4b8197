#include "player/screen/window_spots.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <tuple>
#include <utility>

#include "player/screen/screen_area.h"

namespace zm {

namespace {

// Whether a window at `wanted` keeps the gap to every taken window.
bool clearOfTaken(const wxRect& wanted, const std::vector<wxRect>& taken) {
  const wxRect kept = wxRect(wanted).Inflate(kToolWindowGap - 1);
  return std::none_of(taken.begin(), taken.end(), [&](const wxRect& r) { return r.Intersects(kept); });
}

// Whether a window of `width` at `x` lies within the screen's width.
bool fitsAcross(int x, int width, const wxRect& screen) {
  return x >= screen.x && x + width <= screen.GetRight() + 1;
}

// The columns right of the owner nearest first: the first one beside it,
// then one beside each taken window there.
std::vector<int> columnsRightOf(const wxRect& owner, const std::vector<wxRect>& taken) {
  std::vector<int> right = {owner.GetRight() + 1 + kToolWindowGap};
  for (const wxRect& r : taken) {
    if (r.x >= right.front()) right.push_back(r.GetRight() + 1 + kToolWindowGap);
  }
  std::sort(right.begin(), right.end());
  return right;
}

// The same on the owner's left, for a window `width` wide.
std::vector<int> columnsLeftOf(const wxRect& owner, int width, const std::vector<wxRect>& taken) {
  std::vector<int> left = {owner.x - kToolWindowGap - width};
  for (const wxRect& r : taken) {
    if (r.GetRight() < owner.x) left.push_back(r.x - kToolWindowGap - width);
  }
  std::sort(left.begin(), left.end(), std::greater<>());
  return left;
}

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

// The left edge nearest the owner's that keeps a window `width` wide on the
// screen's width.
int insideAcross(const wxRect& owner, int width, const wxRect& screen) {
  return std::clamp(owner.x, screen.x, std::max(screen.x, screen.GetRight() + 1 - width));
}

// The spot nearest the owner in the band of rows below it (`below`) or above
// it: rows from the owner's edge outwards, each from the owner's left edge
// rightwards, then leftwards; rows and places start at the owner's edges and
// at the edges of the taken windows.
std::optional<wxPoint> freeSpotInRows(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                                      const wxRect& screen, bool below) {
  std::vector<int> rows = {below ? owner.GetBottom() + 1 + kToolWindowGap : owner.y - kToolWindowGap - size.y};
  std::vector<int> places = {insideAcross(owner, size.x, screen)};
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
      if (screen.Contains(wanted) && clearOfTaken(wanted, taken)) return wanted.GetTopLeft();
    }
  }
  return std::nullopt;
}

// Whether a window with its top-left corner at `a` stands at the spot `b`:
// nearer than half a cascade step, the one hides the other's title.
bool nearSpot(wxPoint a, wxPoint b) {
  return std::abs(a.x - b.x) < kToolWindowCascadeStep / 2 && std::abs(a.y - b.y) < kToolWindowCascadeStep / 2;
}

// Whether a taken window stands at `spot`.
bool heldSpot(wxPoint spot, const std::vector<wxRect>& taken) {
  return std::any_of(taken.begin(), taken.end(), [&](const wxRect& r) { return nearSpot(r.GetTopLeft(), spot); });
}

// The steps `i` of a cascade through `from` along one side of the screen
// that keep a window `length` long on it: from `from` itself where it
// does not fit.
std::pair<int, int> stepsAlong(int from, int length, int screenFrom, int room) {
  const int last = screenFrom + room - length;
  if (last < screenFrom) return {0, 0};
  const auto floorDiv = [](int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
  return {-floorDiv(from - screenFrom, kToolWindowCascadeStep), floorDiv(last - from, kToolWindowCascadeStep)};
}

// How much of `owner` a window at `spot` covers.
long long coveredArea(const wxRect& owner, const wxRect& spot) {
  const wxRect both = wxRect(owner).Intersect(spot);
  return both.IsEmpty() ? 0 : static_cast<long long>(both.width) * both.height;
}

}  // namespace

std::optional<wxPoint> spotBeside(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                                  const wxRect& screen) {
  const int top = std::max(owner.y, screen.y);
  for (const std::vector<int>& columns : {columnsRightOf(owner, taken), columnsLeftOf(owner, size.x, taken)}) {
    for (const int x : columns) {
      if (!fitsAcross(x, size.x, screen)) continue;
      if (auto spot = freeSpotInColumn(x, top, size, taken, screen)) return spot;
    }
  }
  return std::nullopt;
}

std::optional<wxPoint> spotBelowOrAbove(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                                        const wxRect& screen) {
  for (const bool below : {true, false}) {
    if (auto spot = freeSpotInRows(owner, size, taken, screen, below)) return spot;
  }
  return std::nullopt;
}

std::optional<wxPoint> cascadeSpot(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                                   const wxRect& screen) {
  // The first step no taken window stands at, so that windows placed one
  // after the other (moved off a grown owner in one pass) never share a spot;
  // when every step is held, one step on for each window taken, round to the
  // start where the room beyond the first spot runs out.
  const auto cascade = [&](wxPoint first, int room) {
    const int turns = std::max(1, room / kToolWindowCascadeStep + 1);
    for (int step = 0; step < turns; ++step) {
      const wxPoint spot = first + wxSize(0, step * kToolWindowCascadeStep);
      if (std::none_of(taken.begin(), taken.end(), [&](const wxRect& r) { return nearSpot(r.GetTopLeft(), spot); }))
        return spot;
    }
    return first + wxSize(0, (static_cast<int>(taken.size()) % turns) * kToolWindowCascadeStep);
  };
  const int right = owner.GetRight() + 1 + kToolWindowGap, left = owner.x - kToolWindowGap - size.x;
  if (const int x = fitsAcross(right, size.x, screen) ? right : left; fitsAcross(x, size.x, screen)) {
    const int top = std::max(owner.y, screen.y);
    const int roomDown = screen.GetBottom() + 1 - size.y - top;
    if (roomDown >= 0) return cascade(wxPoint(x, top), roomDown);
  }
  const int inside = insideAcross(owner, size.x, screen);
  const int belowTop = owner.GetBottom() + 1 + kToolWindowGap;
  if (size.x <= screen.width && belowTop + size.y <= screen.GetBottom() + 1) {
    return cascade(wxPoint(inside, belowTop), screen.GetBottom() + 1 - size.y - belowTop);
  }
  const int aboveTop = owner.y - kToolWindowGap - size.y;
  if (size.x <= screen.width && aboveTop >= screen.y) return wxPoint(inside, aboveTop);
  return std::nullopt;
}

wxPoint leastCoveringCorner(const wxRect& owner, wxSize size, const wxRect& screen) {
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

std::optional<wxPoint> unheldSpotNear(wxPoint from, wxSize size, const std::vector<wxRect>& taken,
                                      const wxRect& screen, const wxRect& owner, const wxRect& keepClear) {
  const auto [left, right] = stepsAlong(from.x, size.x, screen.x, screen.width);
  const auto [up, down] = stepsAlong(from.y, size.y, screen.y, screen.height);
  std::optional<wxPoint> best;
  // Ring out from `from`, the diagonal of the ring first, then covering
  // least of the owner, then down and right before up and left.
  std::tuple<int, int, long long, bool, bool> bestRank{};
  for (int i = left; i <= right; ++i) {
    for (int j = up; j <= down; ++j) {
      const wxPoint spot = from + wxSize(i * kToolWindowCascadeStep, j * kToolWindowCascadeStep);
      if (heldSpot(spot, taken) || wxRect(spot, size).Intersects(keepClear)) continue;
      const std::tuple<int, int, long long, bool, bool> rank{std::max(std::abs(i), std::abs(j)),
                                                             std::abs(std::abs(i) - std::abs(j)),
                                                             coveredArea(owner, wxRect(spot, size)), i < 0, j < 0};
      if (!best || rank < bestRank) {
        best = spot;
        bestRank = rank;
      }
    }
  }
  return best;
}

namespace {

// A spot whole on the screen, clear of `clear`, over none of `covered` (by
// the gap) and at none of the spots of `held`: covering least of the owner,
// then nearest it, then the higher and the more leftward.
std::optional<wxPoint> leastCoveringFreeSpot(const wxRect& owner, wxSize size,
                                             const std::vector<wxRect>& covered,
                                             const std::vector<wxRect>& held, const wxRect& screen,
                                             const wxRect& clear) {
  // A free spot slid left and up until it meets an edge stands with its
  // left edge at the screen's or beside a rectangle's, and its top the
  // same: those edges are every place there is to try.
  std::vector<wxRect> edges = covered;
  edges.insert(edges.end(), held.begin(), held.end());
  edges.push_back(owner);
  edges.push_back(clear);
  std::vector<int> xs = {screen.x, screen.GetRight() + 1 - size.x};
  std::vector<int> ys = {screen.y, screen.GetBottom() + 1 - size.y};
  for (const wxRect& r : edges) {
    for (const int gap : {0, kToolWindowGap}) {
      xs.insert(xs.end(), {r.x, r.GetRight() + 1 + gap, r.x - gap - size.x});
      ys.insert(ys.end(), {r.y, r.GetBottom() + 1 + gap, r.y - gap - size.y});
    }
  }
  const auto apart = [](int from, int length, int otherFrom, int otherLength) {
    return std::max({0, otherFrom - (from + length), from - (otherFrom + otherLength)});
  };
  std::optional<wxPoint> best;
  std::tuple<long long, int, int, int> bestRank{};
  for (const int x : xs) {
    for (const int y : ys) {
      const wxRect wanted(wxPoint(x, y), size);
      if (!screen.Contains(wanted) || wanted.Intersects(clear) || !clearOfTaken(wanted, covered) ||
          heldSpot(wanted.GetTopLeft(), held))
        continue;
      const int distance = apart(x, size.x, owner.x, owner.width) + apart(y, size.y, owner.y, owner.height);
      const std::tuple<long long, int, int, int> rank{coveredArea(owner, wanted), distance, y, x};
      if (!best || rank < bestRank) {
        best = wanted.GetTopLeft();
        bestRank = rank;
      }
    }
  }
  return best;
}

}  // namespace

std::optional<wxPoint> spotClearOfOthers(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                                         const std::vector<wxRect>& others, const wxRect& screen,
                                         const wxRect& keepClear) {
  return leastCoveringFreeSpot(owner, size, others, taken, screen, keepClear.IsEmpty() ? owner : keepClear);
}

wxPoint freeSpotBeside(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                       const wxRect& screen, const wxRect& keepClear) {
  if (auto spot = spotBeside(owner, size, taken, screen)) return *spot;
  if (auto spot = spotBelowOrAbove(owner, size, taken, screen)) return *spot;
  // The cascade and the corner hold no spot of their own for each window:
  // where another window stands there already, the next free step of a
  // cascade from the corner. A step of the cascade off the corner may reach
  // over the board, which the corner itself was chosen to keep clear of:
  // such steps are passed by while there is another.
  if (auto spot = cascadeSpot(owner, size, taken, screen); spot && !heldSpot(*spot, taken)) return *spot;
  const wxPoint corner = leastCoveringCorner(owner, size, screen);
  if (auto spot = unheldSpotNear(corner, size, taken, screen, owner, keepClear)) return *spot;
  return unheldSpotNear(corner, size, taken, screen, owner).value_or(corner);
}

std::optional<wxPoint> spotClearOf(const wxRect& owner, wxSize size, const std::vector<wxRect>& taken,
                                   const wxRect& screen, const wxRect& keepClear) {
  const wxPoint spot = freeSpotBeside(owner, size, taken, screen, keepClear);
  if (wxRect(spot, size).Intersects(keepClear)) return std::nullopt;
  return spot;
}

std::optional<wxPoint> spotClearAndUncovered(const wxRect& owner, wxSize size,
                                             const std::vector<wxRect>& taken,
                                             const std::vector<wxRect>& others, const wxRect& screen,
                                             const wxRect& keepClear) {
  const std::optional<wxPoint> spot = spotClearOf(owner, size, taken, screen, keepClear);
  if (!spot || clearOfTaken(wxRect(*spot, size), others)) return spot;
  if (auto off = spotClearOfOthers(owner, size, taken, others, screen, keepClear)) return off;
  return spot;
}

void placeOffChangedOwner(std::vector<ToolSpot>& windows, const OwnerChange& change,
                          const std::vector<wxRect>& others, const wxRect& screen) {
  const auto takenBesides = [&](std::size_t besides) {
    std::vector<wxRect> taken = others;
    for (std::size_t i = 0; i < windows.size(); ++i) {
      if (i != besides && windows[i].shown) taken.push_back(windows[i].rect);
    }
    return taken;
  };
  for (std::size_t i = 0; i < windows.size(); ++i) {
    ToolSpot& w = windows[i];
    if (w.putAside) {
      // Where it stood, unless a window moved meanwhile stands there now or
      // that is still no place for it; else the first free spot clear.
      const std::vector<wxRect> taken = takenBesides(i);
      const wxRect back(spotComingBack(w.rect, taken, screen), w.rect.GetSize());
      std::optional<wxPoint> spot;
      // Where it stood before setup it stands again after it, as the user
      // left it there, unless the board's squares now lie under that place
      // (the main window was moved meanwhile).
      if (!w.forTheBoard && !back.Intersects(change.clear)) spot = back.GetTopLeft();
      if (!spot)
        spot = spotClearAndUncovered(change.now, w.rect.GetSize(), taken, others, screen, change.clear);
      if (spot) {
        w.rect.SetPosition(*spot);
        w.putAside = w.forTheBoard = false;
        w.shown = true;
      } else if (!change.needsWhole) {
        // Setup is over: it waits for room clear of the board, as one that
        // never had any.
        w.forTheBoard = true;
      }
      continue;
    }
    if (!w.shown) continue;
    // Other than on what must stay clear, a window over the owner before
    // was put there by the user.
    const bool newlyCovered = change.now.Intersects(w.rect) && !change.before.Intersects(w.rect);
    const bool newlyOverClear =
        w.rect.Intersects(change.clear) && (change.needsWhole || !w.rect.Intersects(change.clearBefore));
    if (!newlyCovered && !newlyOverClear) continue;
    if (const auto spot = spotClearAndUncovered(change.now, w.rect.GetSize(), takenBesides(i), others, screen,
                                                change.clear)) {
      w.rect.SetPosition(*spot);
    } else {
      w.shown = false;
      w.putAside = true;
      w.forTheBoard = !change.needsWhole;
    }
  }
}

wxRect offOtherSpots(wxRect placed, wxSize least, const std::vector<wxRect>& taken, const wxRect& screen) {
  const auto held = [&](wxPoint spot) {
    return std::any_of(taken.begin(), taken.end(), [&](const wxRect& r) { return nearSpot(r.GetTopLeft(), spot); });
  };
  if (!held(placed.GetTopLeft())) return placed;
  // A placement kept at its stored size below the least one (a guess before
  // the window manager has framed it) may move at that size.
  least.x = std::min(least.x, placed.width);
  least.y = std::min(least.y, placed.height);
  // Down and right a cascade step at a time, narrower or lower where the
  // screen's edge comes nearer (never below the least size); then up and
  // left from where it stood.
  for (const int way : {1, -1}) {
    wxRect r = placed;
    while (held(r.GetTopLeft())) {
      r.Offset(way * kToolWindowCascadeStep, way * kToolWindowCascadeStep);
      r.width = std::min(r.width, screen.GetRight() + 1 - r.x);
      r.height = std::min(r.height, screen.GetBottom() + 1 - r.y);
      if (r.width < least.x || r.height < least.y || !screen.Contains(r)) break;
    }
    if (!held(r.GetTopLeft()) && r.width >= least.x && r.height >= least.y && screen.Contains(r)) return r;
  }
  return placed;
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

wxSize leastOuterSize(wxSize least, wxSize size, wxSize outer) {
  const bool framed = outer == size;
  return framed ? least : least + wxSize(kFrameAllowance.width, kFrameAllowance.height);
}

wxRect restoredRect(const wxRect& stored, wxSize leastOuter, const std::vector<wxRect>& taken,
                    const wxRect& screen) {
  // Stored on a larger screen, or when the window was smaller than it is
  // now, the placement would leave part of it off this one. It is placed as
  // if at least its least size, which the toolkit holds it to, but keeps its
  // stored size where the screen holds it: before the window manager has
  // framed it, its least outer size is only a guess.
  const wxRect placed = keptOnScreen(stored, leastOuter, screen);
  // Brought onto this screen, it keeps off the spots of the windows already
  // open (a corner two stored placements were moved to, say): at the nearest
  // free step of a cascade through its spot where a step down and right, or
  // up and left, cannot hold it.
  const wxRect moved = offOtherSpots(
      wxRect(placed.GetTopLeft(), wxSize(std::min(placed.width, stored.width), std::min(placed.height, stored.height))),
      leastOuter, taken, screen);
  if (!heldSpot(moved.GetTopLeft(), taken)) return moved;
  const std::optional<wxPoint> free = unheldSpotNear(moved.GetTopLeft(), moved.GetSize(), taken, screen, wxRect());
  return free ? wxRect(*free, moved.GetSize()) : moved;
}

wxPoint spotComingBack(const wxRect& stood, const std::vector<wxRect>& taken, const wxRect& screen) {
  return restoredRect(stood, stood.GetSize(), taken, screen).GetTopLeft();
}

}  // namespace zm
