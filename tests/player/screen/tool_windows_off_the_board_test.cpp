// No tool window stands over the board's squares, where the user's pieces
// stand and are clicked: with the windows a first start opens, at every
// board size each screen holds, after each change of size, and with the
// database browser open beside the board. Where the screen has no spot clear
// of the squares for a window, the window is hidden until there is room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "player/board/board_geometry.h"
#include "player/screen/board_sizes_on_screen.h"
#include "player/screen/window_spots.h"

namespace zm {
namespace {

// What openbox adds around a client area: a border on each side, the title
// bar above; and the main window's menu bar.
const wxSize kFrame(2, 21);
constexpr int kMenuBar = 27;

// The windows a first start opens (Thinking, Clock, the evaluation graph and
// the move list, in that turn) at their outer sizes in English.
const std::vector<wxSize> kDefaultWindows = {{632, 350}, {182, 121}, {275, 131}, {239, 121}};
// The database browser, as it opens beside the board.
const wxSize kBrowser(660, 470);
// The game's information, as a loaded game with its players named opens it.
const wxSize kGameInformation(415, 368);

struct Screen {
  const char* name;
  wxRect area;
};
const Screen kScreens[] = {
    {"1024x768", wxRect(0, 0, 1024, 768)},
    {"1280x800", wxRect(0, 0, 1280, 800)},
    {"1600x1200", wxRect(0, 0, 1600, 1200)},
};

BoardStyle styleAt(int size, bool setup = false) {
  BoardStyle style;
  style.boardSize = size;
  style.setupMode = setup;
  return style;
}

PixelSize frameExtra() { return {kFrame.x, kFrame.y + kMenuBar}; }

// The main window at its top-left corner `at`, its board at `size`.
wxRect mainWindowAt(wxPoint at, int size, bool setup = false) {
  const PixelSize outer = frameSizeAt(styleAt(size, setup), size, frameExtra());
  return wxRect(at, wxSize(outer.width, outer.height));
}

// The board's squares on the screen: the client area lies below the title
// and menu bars, the board below the toolbars' band.
wxRect squaresOf(const wxRect& mainWindow, int size) {
  const BoardGeometry g = boardGeometry(styleAt(size));
  const PixelRect box = squaresBoxOf(g);
  const wxPoint board = mainWindow.GetTopLeft() + wxPoint(kFrame.x / 2, kFrame.y + kMenuBar + g.band);
  return wxRect(board + wxPoint(box.x, box.y), wxSize(box.width, box.height));
}

std::vector<int> sizesHeldBy(const wxRect& screen) {
  std::vector<int> sizes;
  for (int size = kSmallestBoardSize; size <= kLargestBoardSize; ++size) {
    if (boardSizeFits(styleAt(size), size, frameExtra(), {screen.width, screen.height}))
      sizes.push_back(size);
  }
  return sizes;
}

std::string text(const wxRect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
  return out.str();
}

// Empty when no shown window lies over the squares or off the screen, and
// no two stand at one spot; else what is wrong.
std::string wrongOf(const std::vector<ToolSpot>& windows, const wxRect& squares, const wxRect& screen,
                    const std::vector<wxRect>& others) {
  std::string wrong;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (!windows[i].shown) continue;
    const wxRect& r = windows[i].rect;
    for (const wxRect& other : others) {
      const wxPoint apart = r.GetTopLeft() - other.GetTopLeft();
      if (std::abs(apart.x) < kToolWindowCascadeStep / 2 && std::abs(apart.y) < kToolWindowCascadeStep / 2)
        wrong += "window " + std::to_string(i) + " at the browser's spot; ";
    }
    if (r.Intersects(squares)) wrong += "window " + std::to_string(i) + " " + text(r) + " over the squares; ";
    if (!screen.Contains(r)) wrong += "window " + std::to_string(i) + " " + text(r) + " runs off; ";
    for (std::size_t j = 0; j < i; ++j) {
      const wxPoint apart = r.GetTopLeft() - windows[j].rect.GetTopLeft();
      if (windows[j].shown && std::abs(apart.x) < kToolWindowCascadeStep / 2 &&
          std::abs(apart.y) < kToolWindowCascadeStep / 2)
        wrong += "windows " + std::to_string(j) + " and " + std::to_string(i) + " at one spot; ";
    }
  }
  return wrong;
}

// The windows opened one after the other, as a start opens them: each at
// its first spot, or put aside where no spot is clear of the squares.
std::vector<ToolSpot> openInTurn(const wxRect& owner, const wxRect& squares,
                                 const std::vector<wxRect>& others, const wxRect& screen) {
  std::vector<ToolSpot> windows;
  for (const wxSize size : kDefaultWindows) {
    std::vector<wxRect> taken = others;
    for (const ToolSpot& w : windows) {
      if (w.shown) taken.push_back(w.rect);
    }
    if (const std::optional<wxPoint> spot =
            spotClearAndUncovered(owner, size, taken, others, screen, squares)) {
      windows.push_back({wxRect(*spot, size), true, false});
    } else {
      windows.push_back({wxRect(wxPoint(), size), false, true, true});
    }
  }
  return windows;
}

TEST(ToolWindowsOffTheBoard, NoDefaultWindowOverTheSquaresAtAnySizeAfterAnyChangeWithOrWithoutTheBrowser) {
  for (const Screen& s : kScreens) {
    const std::vector<int> sizes = sizesHeldBy(s.area);
    ASSERT_FALSE(sizes.empty());
    for (const bool browser : {false, true}) {
      // The browser stands where the user left it: at the screen's
      // bottom-right corner.
      std::vector<wxRect> others;
      if (browser)
        others.emplace_back(s.area.GetBottomRight() - wxPoint(kBrowser.x - 1, kBrowser.y - 1), kBrowser);
      for (const int from : sizes) {
        for (const int to : sizes) {
          SCOPED_TRACE(testing::Message() << s.name << (browser ? ", the browser open" : "") << ", size "
                                          << from << " then " << to);
          wxRect owner = mainWindowAt(s.area.GetTopLeft(), from);
          wxRect squares = squaresOf(owner, from);
          std::vector<ToolSpot> windows = openInTurn(owner, squares, others, s.area);
          EXPECT_EQ(wrongOf(windows, squares, s.area, others), "") << "at the start";
          const auto shownCount = [&] {
            return std::count_if(windows.begin(), windows.end(), [](const ToolSpot& w) { return w.shown; });
          };
          const auto shownAtStart = shownCount();
          // The size changes, and back again.
          for (const int size : {to, from}) {
            const wxRect before = owner, clearBefore = squares;
            owner = mainWindowAt(owner.GetTopLeft(), size);
            squares = squaresOf(owner, size);
            placeOffChangedOwner(windows, {before, owner, clearBefore, squares, false}, others, s.area);
            EXPECT_EQ(wrongOf(windows, squares, s.area, others), "") << "at size " << size;
          }
          // Back at the size it started at, the windows put aside meanwhile
          // are back on the screen.
          EXPECT_EQ(shownCount(), shownAtStart);
        }
      }
    }
  }
}

// Whether a window of `size` has a spot whole on `screen` that covers none of
// `blocked` and keeps the gap to each of `windows`: every top-left corner
// tried, a pixel at a time, against the count of blocked pixels.
bool freeSpotExists(wxSize size, const wxRect& screen, const std::vector<wxRect>& blocked,
                    const std::vector<wxRect>& windows) {
  const int w = screen.width, h = screen.height;
  if (size.x > w || size.y > h) return false;
  std::vector<int> sums(static_cast<std::size_t>(w + 1) * (h + 1), 0);
  std::vector<char> cell(static_cast<std::size_t>(w) * h, 0);
  const auto mark = [&](wxRect r) {
    r.Offset(-screen.x, -screen.y);
    r.Intersect(wxRect(0, 0, w, h));
    for (int y = r.y; y <= r.GetBottom(); ++y) {
      for (int x = r.x; x <= r.GetRight(); ++x) cell[static_cast<std::size_t>(y) * w + x] = 1;
    }
  };
  for (const wxRect& r : blocked) mark(r);
  for (const wxRect& r : windows) mark(wxRect(r).Inflate(kToolWindowGap - 1));
  const auto at = [&](int x, int y) -> int& { return sums[static_cast<std::size_t>(y) * (w + 1) + x]; };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      at(x + 1, y + 1) = cell[static_cast<std::size_t>(y) * w + x] + at(x, y + 1) + at(x + 1, y) - at(x, y);
  }
  for (int y = 0; y + size.y <= h; ++y) {
    for (int x = 0; x + size.x <= w; ++x) {
      if (at(x + size.x, y + size.y) - at(x, y + size.y) - at(x + size.x, y) + at(x, y) == 0) return true;
    }
  }
  return false;
}

std::vector<wxRect> shownRects(const std::vector<ToolSpot>& windows) {
  std::vector<wxRect> shown;
  for (const ToolSpot& w : windows) {
    if (w.shown) shown.push_back(w.rect);
  }
  return shown;
}

// A game with its players named, loaded with the default windows open (and
// with the browser open beside them): its information opens clear of the
// squares and over none of the other windows wherever the screen has such a
// spot, at every board size the screen holds.
TEST(ToolWindowsOffTheBoard, GameInformationCoversNoOtherWindowWhereTheScreenHasASpotFree) {
  for (const Screen& s : kScreens) {
    // No browser, the browser at the screen's bottom right, at its top right.
    for (const int browser : {0, 1, 2}) {
      std::vector<wxRect> others;
      if (browser != 0)
        others.emplace_back(wxPoint(s.area.GetRight() + 1 - kBrowser.x,
                                    browser == 2 ? s.area.y : s.area.GetBottom() + 1 - kBrowser.y),
                            kBrowser);
      for (const int size : sizesHeldBy(s.area)) {
        SCOPED_TRACE(testing::Message() << s.name << ", the browser " << (browser == 0 ? "closed" : "open")
                                        << " at " << browser << ", size " << size);
        // The main window where a start puts it, at the top left, or where
        // the user left it: at the top right, at the bottom left.
        for (const int corner : {0, 1, 2}) {
          const wxRect first = mainWindowAt(s.area.GetTopLeft(), size);
          const wxPoint at = corner == 0   ? s.area.GetTopLeft()
                             : corner == 1 ? wxPoint(s.area.GetRight() + 1 - first.width, s.area.y)
                                           : wxPoint(s.area.x, s.area.GetBottom() + 1 - first.height);
          SCOPED_TRACE(testing::Message() << "the main window at corner " << corner);
          const wxRect owner = mainWindowAt(at, size);
          const wxRect squares = squaresOf(owner, size);
          const std::vector<ToolSpot> windows = openInTurn(owner, squares, others, s.area);
          std::vector<wxRect> taken = others;
          for (const wxRect& r : shownRects(windows)) taken.push_back(r);
          const std::optional<wxPoint> spot =
              spotClearAndUncovered(owner, kGameInformation, taken, others, s.area, squares);
          if (spot && !others.empty() && wxRect(*spot, kGameInformation).Intersects(others.front())) {
            EXPECT_FALSE(freeSpotExists(kGameInformation, s.area, {squares, others.front()}, {}))
                << text(wxRect(*spot, kGameInformation)) << " under the browser";
          }
          if (!freeSpotExists(kGameInformation, s.area, {squares}, taken)) continue;
          ASSERT_TRUE(spot.has_value()) << "no spot, though one is free";
          const wxRect information(*spot, kGameInformation);
          EXPECT_TRUE(s.area.Contains(information)) << text(information);
          EXPECT_FALSE(information.Intersects(squares)) << text(information);
          for (const wxRect& r : taken)
            EXPECT_FALSE(information.Intersects(r)) << text(information) << " over " << text(r);
        }
      }
    }
  }
}

// The board made larger and smaller again with the browser open: a window
// the change moves goes under the browser only where the screen has no spot
// for it clear of both the squares and the browser.
TEST(ToolWindowsOffTheBoard, WindowsMovedByASizeChangeStandClearOfTheBrowserWhereTheScreenHasRoom) {
  for (const Screen& s : kScreens) {
    for (const bool atTop : {false, true}) {
      // Where the user left it, at the screen's bottom right, or where a
      // window manager puts it, at the top right.
      const std::vector<wxRect> others = {wxRect(
          wxPoint(s.area.GetRight() + 1 - kBrowser.x, atTop ? s.area.y : s.area.GetBottom() + 1 - kBrowser.y),
          kBrowser)};
      const std::vector<int> sizes = sizesHeldBy(s.area);
      for (const int from : sizes) {
        for (const int to : sizes) {
          SCOPED_TRACE(testing::Message() << s.name << ", the browser at the " << (atTop ? "top" : "bottom")
                                          << " right, size " << from << " then " << to);
          wxRect owner = mainWindowAt(s.area.GetTopLeft(), from);
          wxRect squares = squaresOf(owner, from);
          std::vector<ToolSpot> windows = openInTurn(owner, squares, others, s.area);
          for (const int size : {to, from}) {
            const wxRect before = owner, clearBefore = squares;
            owner = mainWindowAt(owner.GetTopLeft(), size);
            squares = squaresOf(owner, size);
            const std::vector<ToolSpot> stood = windows;
            placeOffChangedOwner(windows, {before, owner, clearBefore, squares, false}, others, s.area);
            for (std::size_t i = 0; i < windows.size(); ++i) {
              const ToolSpot& w = windows[i];
              const bool moved = w.shown && (!stood[i].shown || w.rect != stood[i].rect);
              if (!moved || !w.rect.Intersects(others.front())) continue;
              EXPECT_FALSE(freeSpotExists(w.rect.GetSize(), s.area, {squares, others.front()}, {}))
                  << "at size " << size << ", window " << i << " " << text(w.rect) << " under the browser "
                  << text(others.front());
            }
          }
        }
      }
    }
  }
}

}  // namespace
}  // namespace zm
