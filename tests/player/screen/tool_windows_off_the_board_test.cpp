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
    if (const std::optional<wxPoint> spot = spotClearOf(owner, size, taken, screen, squares)) {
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

}  // namespace
}  // namespace zm
