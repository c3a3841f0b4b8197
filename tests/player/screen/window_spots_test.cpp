#include "player/screen/window_spots.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "player/screen/screen_area.h"

namespace zm {
namespace {

const wxRect kScreen(0, 0, 1600, 1200);
const wxRect kBoard(0, 0, 542, 548);  // the main window at board size 1

// Opens windows of the sizes one after the other, as a first start does.
std::vector<wxRect> openInTurn(const wxRect& owner, const std::vector<wxSize>& sizes, const wxRect& screen) {
  std::vector<wxRect> taken;
  for (const wxSize size : sizes) taken.emplace_back(freeSpotBeside(owner, size, taken, screen), size);
  return taken;
}

TEST(ToolWindowSpot, WindowsOpenBesideTheBoardOnNeitherItNorEachOther) {
  const std::vector<wxSize> sizes = {{632, 354}, {162, 109}, {242, 118}, {197, 104},
                                     {240, 150}, {415, 364}, {422, 97},  {322, 146}};
  const std::vector<wxRect> placed = openInTurn(kBoard, sizes, kScreen);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_TRUE(kScreen.Contains(placed[i])) << i;
    EXPECT_FALSE(placed[i].Intersects(kBoard)) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(placed[i].Intersects(placed[j])) << i << " on " << j;
  }
  // The first one right beside the board, at its top; the next below it.
  EXPECT_EQ(placed[0].GetTopLeft(), wxPoint(542 + kToolWindowGap, 0));
  EXPECT_EQ(placed[1].GetTopLeft(), wxPoint(542 + kToolWindowGap, 354 + kToolWindowGap));
}

TEST(ToolWindowSpot, BesideTheBoardThenBelowThenAboveAndOnItOnlyWhereTheScreenHasNoRoom) {
  const wxRect setupAtSize4(0, 0, 1497, 1400);  // the frame with setup's palette, at board size 4
  const wxRect setupAtSize3(0, 0, 1081, 1042);
  const wxRect middle(300, 500, 1081, 400);
  const wxSize thinking(632, 354);
  const wxRect tall(0, 0, 2000, 2200), wide(0, 0, 1600, 1200);
  struct Case {
    const char* what;
    wxRect owner;
    wxSize size;
    std::vector<wxRect> taken;
    wxRect screen;
    wxPoint expected;
  };
  const int under4 = 1400 + kToolWindowGap;
  const Case cases[] = {
      {"the column beside has room", wxRect(0, 0, 830, 1040), thinking, {}, wide, {830 + kToolWindowGap, 0}},
      {"left of the board when only the left has room", wxRect(1000, 100, 542, 548), {300, 200}, {}, wide,
       {1000 - kToolWindowGap - 300, 100}},
      {"the column beside too narrow: below the board, at its left edge", setupAtSize4, thinking, {}, tall, {0, under4}},
      {"below, beside the window already there", setupAtSize4, thinking, {wxRect(0, under4, 632, 354)}, tall,
       {632 + kToolWindowGap, under4}},
      {"below, under the windows already in the row", setupAtSize4, thinking,
       {wxRect(0, under4, 632, 200), wxRect(636, under4, 632, 200), wxRect(1272, under4, 632, 200)},
       wxRect(0, 0, 2000, 2400), {0, under4 + 200 + kToolWindowGap}},
      {"above the board when there is no room below", middle, {500, 300}, {}, wxRect(0, 0, 1500, 1000),
       {300, 500 - kToolWindowGap - 300}},
      {"no room clear of the board: the corner where it covers least", setupAtSize3, thinking, {}, wide,
       {1600 - 632, 1200 - 354}},
      {"every free spot taken: a cascade below the board", setupAtSize4, {1990, 300},
       {wxRect(0, under4, 1990, 300)}, wxRect(0, 0, 2000, 1800), {0, under4 + kToolWindowCascadeStep}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const wxPoint spot = freeSpotBeside(c.owner, c.size, c.taken, c.screen);
    EXPECT_EQ(std::pair(spot.x, spot.y), std::pair(c.expected.x, c.expected.y));
    EXPECT_TRUE(c.screen.Contains(wxRect(spot, c.size)));
  }
}

TEST(ToolWindowSpot, OnEveryScreenTheWindowStaysWholeOnItAndOffTheBoardWhereThereIsRoom) {
  // Board sizes 1 to 5 with setup's palette, on screens from too small to
  // roomy, with windows of the sizes the program opens.
  const std::vector<wxSize> frames = {{496, 520}, {730, 760}, {1083, 1042}, {1497, 1400}, {2212, 2005}};
  const std::vector<wxSize> windows = {{632, 354}, {162, 109}, {415, 364}, {240, 150}};
  for (const wxSize frame : frames) {
    for (const wxSize screenSize : {wxSize(800, 600), wxSize(1600, 1200), wxSize(2000, 2200), wxSize(2600, 2500)}) {
      const wxRect screen(wxPoint(0, 0), screenSize);
      const wxRect owner(wxPoint(0, 0), frame);
      std::vector<wxRect> taken;
      for (const wxSize size : windows) {
        SCOPED_TRACE(testing::Message() << frame.x << "x" << frame.y << " on " << screenSize.x << "x" << screenSize.y
                                        << ", window " << size.x << "x" << size.y);
        const wxRect placed(freeSpotBeside(owner, size, taken, screen), size);
        EXPECT_TRUE(screen.Contains(placed));
        const bool room = screen.GetRight() - owner.GetRight() >= size.x + kToolWindowGap ||
                          screen.GetBottom() - owner.GetBottom() >= size.y + kToolWindowGap;
        if (room) {
          EXPECT_FALSE(placed.Intersects(owner));
        }
        taken.push_back(placed);
      }
    }
  }
}

// Screens as a user meets them: a laptop's, a desktop's, one under a panel
// (its work area starts below the panel), a second monitor right of a first
// and one left of it (negative coordinates).
struct Screen {
  const char* name;
  wxRect area;
};
const Screen kScreens[] = {
    {"1024x768", wxRect(0, 0, 1024, 768)},
    {"1600x1200 under a panel", wxRect(0, 30, 1600, 1170)},
    {"second monitor right", wxRect(1920, 0, 1600, 1200)},
    {"monitor left of the first", wxRect(-1280, 0, 1280, 1024)},
};

// A rectangle of `size` at (x, y) from the screen's top-left.
wxRect on(const wxRect& screen, int x, int y, wxSize size) { return wxRect(screen.GetTopLeft() + wxPoint(x, y), size); }

TEST(ToolWindowSpot, BelowTheOwnerIsTriedBeforeAbove) {
  // An owner too wide for a column beside it, with room both below and
  // above, at several heights on each screen.
  for (const Screen& s : kScreens) {
    for (const int ownerTop : {260, 300, 340}) {
      for (const int ownerLeft : {0, 100, s.area.width / 4}) {
        const wxRect owner = on(s.area, ownerLeft, ownerTop, wxSize(s.area.width * 3 / 4, 200));
        const wxSize size(s.area.width / 2, 200);
        SCOPED_TRACE(testing::Message() << s.name << ", owner at " << ownerLeft << "," << ownerTop);
        const wxPoint spot = freeSpotBeside(owner, size, {}, s.area);
        EXPECT_EQ(spot.y, owner.GetBottom() + 1 + kToolWindowGap) << "not right below the owner";
        EXPECT_TRUE(s.area.Contains(wxRect(spot, size)));
      }
    }
  }
}

TEST(ToolWindowSpot, LeftOfTheOwnerTheNearestFreePlaceComesFirst) {
  // An owner at the screen's right edge: no column on its right. Left of
  // it, a first column held by a window down to the bottom, a second free
  // and a third free beyond a window lower down: the second, nearest one.
  const wxSize size(300, 200);
  for (const Screen& s : kScreens) {
    for (const int ownerTop : {0, 100, 250}) {
      SCOPED_TRACE(testing::Message() << s.name << ", owner's top at " << ownerTop);
      const wxRect owner = on(s.area, s.area.width - 300, ownerTop, wxSize(300, 400));
      const int first = owner.x - kToolWindowGap - size.x;
      const wxRect full(wxPoint(first, s.area.y), wxSize(size.x, s.area.height));
      const int second = first - kToolWindowGap - size.x;
      const wxRect low(wxPoint(second, s.area.GetBottom() + 1 - 150), wxSize(size.x, 150));
      const wxPoint spot = freeSpotBeside(owner, size, {full, low}, s.area);
      EXPECT_EQ(spot, wxPoint(second, owner.y)) << spot.x << "," << spot.y;
    }
  }
}

TEST(ToolWindowSpot, ACascadeUsesEveryStepItsRoomHoldsThenStartsAgain) {
  // Every free spot taken: the n-th window a step further down, as long as
  // the room holds it; none runs off the screen, none of the room is left
  // unused, and after the last step the cascade starts at its top again.
  struct Case {
    const char* what;
    wxRect owner;  // from the screen's top-left
    wxSize size;
  };
  const Case cases[] = {
      {"an owner at the top left", wxRect(0, 0, 500, 600), {400, 300}},
      {"an owner part way down", wxRect(600, 40, 400, 500), {500, 300}},
      {"an owner as wide as a laptop's screen", wxRect(0, 0, 1024, 400), {300, 200}},
  };
  for (const Screen& s : kScreens) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << s.name << ", " << c.what);
      const wxRect owner = on(s.area, c.owner.x, c.owner.y, c.owner.GetSize());
      // Windows placed one after the other, each taken for the next.
      std::vector<wxPoint> spots;
      std::vector<wxRect> taken;
      for (int n = 0; n < 120; ++n) {
        const std::optional<wxPoint> spot = cascadeSpot(owner, c.size, taken, s.area);
        ASSERT_TRUE(spot.has_value());
        EXPECT_TRUE(s.area.Contains(wxRect(*spot, c.size))) << n;
        spots.push_back(*spot);
        taken.emplace_back(*spot, c.size);
      }
      // Down by one step each, until it starts again at the first.
      std::size_t steps = 1;
      while (steps < spots.size() && spots[steps] != spots.front()) {
        EXPECT_EQ(spots[steps], spots[steps - 1] + wxPoint(0, kToolWindowCascadeStep)) << steps;
        ++steps;
      }
      ASSERT_LT(steps, spots.size()) << "the cascade never starts again";
      for (std::size_t i = steps; i < spots.size(); ++i) EXPECT_EQ(spots[i], spots[i - steps]) << i;
      // The last step used the room: one more would have run off the screen.
      const wxRect last(spots[steps - 1], c.size);
      EXPECT_GT(last.GetBottom() + kToolWindowCascadeStep, s.area.GetBottom()) << "a step of the room unused";
    }
  }
  // No room beside nor below, only above: that one spot.
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    const wxRect owner = on(s.area, 0, s.area.height - 300, wxSize(s.area.width, 300));
    const wxSize size(400, 200);
    const std::vector<wxRect> taken(3, wxRect(wxPoint(s.area.x, owner.y - kToolWindowGap - size.y), size));
    const std::optional<wxPoint> spot = cascadeSpot(owner, size, taken, s.area);
    ASSERT_TRUE(spot.has_value());
    EXPECT_EQ(*spot, wxPoint(s.area.x, owner.y - kToolWindowGap - size.y));
  }
}

TEST(ToolWindowSpot, WithNoRoomClearOfTheOwnerTheCornerCoveringLeastOfItTheBottomRightInATie) {
  const wxSize size(400, 300);
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    const wxPoint bottomRight(s.area.GetRight() + 1 - size.x, s.area.GetBottom() + 1 - size.y);
    // A maximised owner: every corner covers as much of it; the top left
    // would cover its title and menu bars.
    EXPECT_EQ(freeSpotBeside(s.area, size, {}, s.area), bottomRight);
    // An owner filling all but a strip on one side: the corner on that side.
    const struct {
      const char* side;
      wxRect owner;
      wxPoint corner;
    } strips[] = {
        {"left", on(s.area, 100, 0, wxSize(s.area.width - 100, s.area.height)), wxPoint(s.area.x, bottomRight.y)},
        {"top", on(s.area, 0, 100, wxSize(s.area.width, s.area.height - 100)), wxPoint(bottomRight.x, s.area.y)},
        {"top left", on(s.area, 100, 100, wxSize(s.area.width - 100, s.area.height - 100)), s.area.GetTopLeft()},
        {"right", on(s.area, 0, 0, wxSize(s.area.width - 100, s.area.height)), bottomRight},
    };
    for (const auto& strip : strips) {
      EXPECT_EQ(leastCoveringCorner(strip.owner, size, s.area), strip.corner) << strip.side;
    }
  }
}

TEST(ToolWindowSpot, AStoredPlacementThatRunsOffTheScreenComesOnItWhole) {
  const wxRect screen(0, 0, 1600, 1200);
  struct Case {
    const char* what;
    wxRect stored;
    wxSize least;
    wxRect expected;
  };
  const Case cases[] = {
      {"whole on the screen: as stored", wxRect(836, 500, 415, 339), {300, 200}, wxRect(836, 500, 415, 339)},
      {"below the screen's bottom: moved up", wxRect(836, 924, 415, 339), {300, 200}, wxRect(836, 861, 415, 339)},
      {"right of the screen: moved left", wxRect(1500, 10, 415, 339), {300, 200}, wxRect(1185, 10, 415, 339)},
      {"above and left of it: moved in", wxRect(-50, -20, 415, 339), {300, 200}, wxRect(0, 0, 415, 339)},
      {"stored smaller than the window can be: at its least size", wxRect(836, 924, 415, 276), {415, 339},
       wxRect(836, 861, 415, 339)},
      {"larger than the screen: cut to it", wxRect(100, 100, 2000, 1500), {300, 200}, wxRect(0, 0, 1600, 1200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const wxRect kept = keptOnScreen(c.stored, c.least, screen);
    EXPECT_EQ(kept, c.expected) << kept.x << ", " << kept.y << " " << kept.width << " x " << kept.height;
  }
  // A screen narrower or lower than the window can be: the window keeps its
  // least size, at the screen's left or top edge, and is never cut below it.
  const wxRect laptop(0, 0, 800, 600);
  EXPECT_EQ(keptOnScreen(wxRect(100, 100, 500, 300), {900, 200}, laptop), wxRect(0, 100, 900, 300));
  EXPECT_EQ(keptOnScreen(wxRect(100, 100, 500, 300), {300, 700}, laptop), wxRect(100, 0, 500, 700));
  EXPECT_EQ(keptOnScreen(wxRect(-300, 900, 1200, 900), {900, 650}, laptop), wxRect(0, 0, 900, 650));
}

// Two windows stored at one spot at the screen's right edge, the second
// kept at a stored height below the least its frame is guessed to need: it
// still moves off the first one's spot, at the size it was placed at.
TEST(ToolWindowSpot, AStoredPlacementBelowItsGuessedLeastSizeStillKeepsOffAnotherWindowsSpot) {
  const wxRect screen(0, 0, 2600, 2500);
  const std::vector<wxRect> taken = {wxRect(2180, 100, 420, 300)};
  const wxRect placed(2180, 100, 420, 300);
  const wxRect moved = offOtherSpots(placed, wxSize(440, 310), taken, screen);
  EXPECT_NE(moved.GetTopLeft(), placed.GetTopLeft()) << "left on the other window's spot";
  EXPECT_TRUE(screen.Contains(moved));
  EXPECT_EQ(moved.GetSize(), placed.GetSize());
}

// A stored placement brought back for a window the window manager has not
// framed yet, as each start shows its tool windows: the toolkit holds the
// window to its least size, and the manager then adds its frame around it
// (a title bar above, borders beside and below). Stored at the bottom or
// right edge, and smaller than the window can now be, it is placed with room
// for that frame: once framed it stands whole on the work area. A window the
// manager has already framed counts its frame in its least size, and goes no
// further from the edge than that.
TEST(ToolWindowSpot, AStoredPlacementAtTheEdgeLeavesRoomForTheFrameTheManagerWillAdd) {
  const wxRect workArea(0, 0, 1600, 1170);  // a panel below it
  // What openbox adds: a title bar with a bottom border, and a side border.
  const wxSize frame(2, 27);
  struct Case {
    const char* what;
    bool framed;
    wxSize least;  // the toolkit's least size: the frame counted once framed
    wxRect stored;
  };
  const Case cases[] = {
      {"at the bottom edge, stored lower than it can be", false, {300, 220}, wxRect(800, 1170 - 180, 320, 180)},
      {"at the bottom edge, stored as low as it can be", false, {300, 220}, wxRect(800, 1170 - 220, 320, 220)},
      {"at the bottom right corner, stored smaller", false, {300, 220}, wxRect(1600 - 250, 1170 - 150, 250, 150)},
      {"below the work area, from a taller screen", false, {300, 220}, wxRect(800, 1400, 320, 150)},
      {"at the right edge, stored narrower", false, {300, 220}, wxRect(1600 - 280, 400, 280, 260)},
      {"framed, at the bottom edge, stored lower", true, {302, 247}, wxRect(800, 1170 - 180, 320, 180)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The toolkit reports the window at its least size; before it is framed
    // its outer rectangle is that with the allowance.
    const wxSize outer = c.framed ? c.least : c.least + wxSize(kFrameAllowance.width, kFrameAllowance.height);
    const wxRect placed = restoredRect(c.stored, leastOuterSize(c.least, c.least, outer), {}, workArea);
    // As the toolkit holds it and the manager frames it.
    const wxSize added = c.framed ? wxSize() : frame;
    const wxRect shown(placed.GetTopLeft(), wxSize(std::max(placed.width, c.least.x + added.x),
                                                   std::max(placed.height, c.least.y + added.y)));
    EXPECT_TRUE(workArea.Contains(shown)) << "shown at (" << shown.x << ", " << shown.y << ") " << shown.width
                                          << " x " << shown.height << ", past the work area's edge";
    if (c.framed) {
      EXPECT_EQ(shown.GetBottom(), workArea.GetBottom()) << "moved further from the edge than it needs";
    }
  }
}


// Where a user may leave the main window: at each corner and edge of the
// screen, and partly off it where the manager lets it go.
struct OwnerPlace {
  const char* name;
  int across, down;  // 0: at the left (top) edge, 1: in the middle, 2: at the right (bottom) edge, 3: a third off it
};
const OwnerPlace kOwnerPlaces[] = {
    {"top-left", 0, 0},     {"top", 1, 0},        {"top-right", 2, 0},    {"right", 2, 1},
    {"bottom-right", 2, 2}, {"bottom", 1, 2},     {"bottom-left", 0, 2},  {"left", 0, 1},
    {"off the right", 3, 1}, {"off the bottom", 1, 3}, {"off the bottom-right", 3, 3},
};

// The owner's left (top) edge for a place along one side of the screen.
int ownerEdge(int place, int from, int room, int length) {
  switch (place) {
    case 0: return from;
    case 1: return from + std::max(0, (room - length) / 2);
    case 2: return from + std::max(0, room - length);
    default: return from + room - length * 2 / 3;
  }
}

wxRect ownerAt(const OwnerPlace& place, wxSize size, const wxRect& screen) {
  return wxRect(wxPoint(ownerEdge(place.across, screen.x, screen.width, size.x),
                        ownerEdge(place.down, screen.y, screen.height, size.y)),
                size);
}

// Empty when every window fitting on the screen stands whole on it and no
// two stand at one spot (nearer than half a cascade step); else what is wrong.
std::string spotsWrong(const std::vector<std::optional<wxRect>>& windows, const wxRect& screen) {
  std::ostringstream wrong;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (!windows[i]) continue;
    const wxRect& r = *windows[i];
    if (r.width <= screen.width && r.height <= screen.height && !screen.Contains(r))
      wrong << "window " << i << " at (" << r.x << ", " << r.y << ") runs off; ";
    for (std::size_t j = 0; j < i; ++j) {
      if (!windows[j]) continue;
      const wxPoint apart = r.GetTopLeft() - windows[j]->GetTopLeft();
      if (std::abs(apart.x) < kToolWindowCascadeStep / 2 && std::abs(apart.y) < kToolWindowCascadeStep / 2)
        wrong << "windows " << j << " and " << i << " at one spot (" << r.x << ", " << r.y << "); ";
    }
  }
  return wrong.str();
}

std::vector<wxRect> shownOf(const std::vector<std::optional<wxRect>>& windows, std::size_t besides) {
  std::vector<wxRect> shown;
  for (std::size_t i = 0; i < windows.size(); ++i) {
    if (i != besides && windows[i]) shown.push_back(*windows[i]);
  }
  return shown;
}

// Every placement pass, with the owner wherever the user left it, on every
// screen: the tool windows opened one after the other (a start, the Windows
// menu), the owner grown by a larger board, grown again by setup's palette
// (a window with no room clear of it put aside), and setup's end bringing
// the windows put aside back. After each, no two windows stand at one spot,
// and each stands whole on the screen.
TEST(ToolWindowSpot, AfterEveryPassNoTwoWindowsStandAtOneSpotWhereverTheOwnerStands) {
  const std::vector<wxSize> tools = {{632, 354}, {162, 109}, {242, 118}, {197, 104},
                                     {240, 150}, {415, 364}, {422, 97},  {322, 146}};
  const Screen screens[] = {
      {"1024x768", wxRect(0, 0, 1024, 768)},
      {"1280x800", wxRect(0, 0, 1280, 800)},
      {"1280x1024 under a panel", wxRect(0, 30, 1280, 994)},
      {"1600x1200", wxRect(0, 0, 1600, 1200)},
      {"monitor left of the first", wxRect(-1280, 0, 1280, 1024)},
      {"2600x2500", wxRect(0, 0, 2600, 2500)},
  };
  // The main window at a board size, then at the next, then with setup's
  // palette; and one filling the screen.
  struct Growth {
    wxSize board, larger, setup;
  };
  const Growth growths[] = {
      {{470, 540}, {680, 760}, {730, 760}},
      {{680, 740}, {990, 1040}, {1083, 1042}},
      {{420, 500}, {420, 500}, {496, 520}},
  };
  for (const Screen& s : screens) {
    for (const Growth& g : growths) {
      for (const OwnerPlace& place : kOwnerPlaces) {
        SCOPED_TRACE(testing::Message() << s.name << ", the owner " << g.board.x << "x" << g.board.y << " at the "
                                        << place.name);
        wxRect owner = ownerAt(place, g.board, s.area);
        std::vector<std::optional<wxRect>> windows;
        for (const wxSize size : tools) windows.emplace_back(wxRect(freeSpotBeside(owner, size, shownOf(windows, 99), s.area), size));
        EXPECT_EQ(spotsWrong(windows, s.area), "") << "opened one after the other";
        // The owner grows from its top-left corner, kept on the screen as
        // the frame's fit does, and the windows it now covers move off it.
        const auto grow = [&](wxSize to, bool needsWhole) {
          const wxRect before = owner;
          owner = keptOnScreen(wxRect(owner.GetTopLeft(), to), to, s.area);
          if (!s.area.Contains(before)) owner = ownerAt(place, to, s.area);
          std::vector<std::optional<wxRect>> putAside(windows.size());
          for (std::size_t i = 0; i < windows.size(); ++i) {
            if (!windows[i] || !owner.Intersects(*windows[i]) || (before.Intersects(*windows[i]) && !needsWhole)) continue;
            const wxPoint spot = freeSpotBeside(owner, windows[i]->GetSize(), shownOf(windows, i), s.area);
            if (needsWhole && wxRect(spot, windows[i]->GetSize()).Intersects(owner)) {
              putAside[i] = windows[i];
              windows[i].reset();
              continue;
            }
            windows[i]->SetPosition(spot);
          }
          return putAside;
        };
        grow(g.larger, false);
        EXPECT_EQ(spotsWrong(windows, s.area), "") << "after a larger board";
        const std::vector<std::optional<wxRect>> putAside = grow(g.setup, true);
        EXPECT_EQ(spotsWrong(windows, s.area), "") << "in setup";
        for (const std::optional<wxRect>& w : windows) {
          if (w) {
            EXPECT_FALSE(w->Intersects(owner)) << "a window on setup's palette";
          }
        }
        owner = keptOnScreen(wxRect(owner.GetTopLeft(), g.larger), g.larger, s.area);
        for (std::size_t i = 0; i < windows.size(); ++i) {
          if (putAside[i]) windows[i] = wxRect(spotComingBack(*putAside[i], shownOf(windows, i), s.area), putAside[i]->GetSize());
        }
        EXPECT_EQ(spotsWrong(windows, s.area), "") << "after setup";
      }
    }
  }
}

// Where the step a window was to take is held and every nearest step is as
// good (none covers the owner), the next free step goes down and right, the
// way a cascade runs; only the screen's edge turns it up or left.
TEST(ToolWindowSpot, TheNextFreeStepOfACascadeGoesDownAndRightWhereTheScreenAllows) {
  const wxSize size(300, 200);
  const int step = kToolWindowCascadeStep;
  for (const Screen& s : kScreens) {
    const struct {
      const char* where;
      wxPoint from;  // from the screen's top-left
      wxPoint way;   // the step expected, in cascade steps
    } cases[] = {
        {"in the middle", {500, 400}, {1, 1}},
        {"at the right edge", {s.area.width - size.x, 400}, {-1, 1}},
        {"at the bottom edge", {500, s.area.height - size.y}, {1, -1}},
        {"at the bottom-right corner", {s.area.width - size.x, s.area.height - size.y}, {-1, -1}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << s.name << ", " << c.where);
      const wxPoint from = s.area.GetTopLeft() + c.from;
      const std::optional<wxPoint> spot = unheldSpotNear(from, size, {wxRect(from, size)}, s.area, wxRect());
      ASSERT_TRUE(spot.has_value());
      EXPECT_EQ(*spot - from, wxPoint(c.way.x * step, c.way.y * step));
    }
  }
}

// An owner too wide for a column beside it: in the row below it (or above
// it), with the places rightwards of its left edge held, the free place
// leftwards nearest the owner comes before one farther off.
TEST(ToolWindowSpot, InTheRowsBelowAndAboveTheNearestPlaceLeftwardsComesFirst) {
  // No column beside the owner holds the window; in the row, the place at
  // the owner's left edge is held by a window further right, which opens a
  // place left of it; a small window far off opens another, farther one.
  const wxSize size(300, 200);
  for (const Screen& s : kScreens) {
    for (const bool below : {true, false}) {
      SCOPED_TRACE(testing::Message() << s.name << (below ? ", below" : ", above"));
      const wxRect owner = on(s.area, 200, below ? 0 : s.area.height - 500, wxSize(s.area.width - 200, 500));
      const int row = below ? owner.GetBottom() + 1 + kToolWindowGap : owner.y - kToolWindowGap - size.y;
      const wxRect inTheRow(wxPoint(owner.x + 250, row), wxSize(owner.width - 250, size.y));
      const wxRect farOff = on(s.area, 0, below ? s.area.height - 40 : 0, wxSize(40, 40));
      const wxPoint spot = freeSpotBeside(owner, size, {inTheRow, farOff}, s.area);
      EXPECT_EQ(spot, wxPoint(inTheRow.x - kToolWindowGap - size.x, row)) << spot.x << "," << spot.y;
    }
  }
}

// A window put aside while setup needed the room comes back when setup ends:
// where it stood, else (the board's squares lie there now, the main window
// moved meanwhile) at the first spot clear of them; where the screen has no
// such spot it waits for room clear of the board, never shown over it.
TEST(ToolWindowSpot, AWindowPutAsideForSetupComesBackWhenSetupEndsClearOfTheSquares) {
  const wxRect screen(0, 0, 1024, 768);
  const wxRect setupFrame(0, 0, 760, 600), frame(0, 0, 542, 600);
  const wxRect squares(20, 110, 450, 450);
  const wxSize size(300, 200);
  const struct {
    const char* what;
    wxRect stood;      // where it stood before setup
    wxPoint frameNow;  // the main window's top-left corner once setup ends
    wxRect screen;
    bool shown;       // back on the screen
    bool atItsPlace;  // where it stood
  } cases[] = {
      {"its place clear", wxRect(wxPoint(560, 40), size), {0, 0}, screen, true, true},
      {"the frame moved under its place", wxRect(wxPoint(560, 40), size), {200, 0}, screen, true, false},
      {"the frame moved under it, no other room",
       wxRect(wxPoint(560, 40), size),
       {200, 0},
       wxRect(0, 0, 842, 600),
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<ToolSpot> windows = {{c.stood, false, true, false}};
    const wxPoint moved = c.frameNow;
    const wxRect now(moved, frame.GetSize()), clear(squares.GetTopLeft() + moved, squares.GetSize());
    placeOffChangedOwner(windows, {setupFrame, now, setupFrame, clear, false}, {}, c.screen);
    const ToolSpot& w = windows.front();
    EXPECT_EQ(w.shown, c.shown);
    EXPECT_EQ(w.putAside, !c.shown);
    if (w.shown) {
      EXPECT_FALSE(w.rect.Intersects(clear)) << "shown over the squares at " << w.rect.x << "," << w.rect.y;
      EXPECT_TRUE(c.screen.Contains(w.rect));
      EXPECT_EQ(w.rect == c.stood, c.atItsPlace) << w.rect.x << "," << w.rect.y;
    } else {
      // No longer waiting for setup: for room clear of the board.
      EXPECT_TRUE(w.forTheBoard);
    }
  }
}

}  // namespace
}  // namespace zm
