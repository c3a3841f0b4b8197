// The spot rules, and where a shown window is kept, at the edges of the work
// area, to the pixel: a window that just fits between an edge and the owner
// (or fills the work area) is given that place, one a pixel larger is not,
// and none is given a place a pixel off the work area, on every side. The
// work areas are a screen's, one right of a panel on the left, one below a
// panel on the top, and a second monitor left of the first (negative
// coordinates): a right or bottom edge taken as the width or height, or an
// edge one pixel off (wx's GetRight() is x + width - 1), shows on one of
// them.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/frame.h>

#include "player/screen/screen_area.h"
#include "player/screen/window_spots.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

// One work area to run cases on; the name goes into the failure trace, so a failing case tells
// which area it was built for.
struct WorkArea {
  const char* name;
  wxRect rect;
};
// The right edge is x + width and differs from the width as soon as x is not 0: 48 + 976 = 1024,
// and -1280 + 1280 = 0 for the second monitor. The panel on the top does the same to the height:
// 27 + 773 = 800. Each test builds its cases from the area it is given, so the same case runs with
// all four origins.
const WorkArea kWorkAreas[] = {
    {"a screen", wxRect(0, 0, 1024, 768)},
    {"right of a panel", wxRect(48, 0, 976, 768)},
    {"below a panel", wxRect(0, 27, 1280, 773)},
    {"a monitor left of the first", wxRect(-1280, 0, 1280, 1024)},
};

std::string text(const wxRect& r) {
  std::ostringstream out;
  out << "(" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
  return out.str();
}

// An empty optional prints as "none", so a failure tells a spot that was refused from one at a
// wrong place.
std::string text(const std::optional<wxPoint>& p) {
  if (!p) return "none";
  std::ostringstream out;
  out << "(" << p->x << ", " << p->y << ")";
  return out.str();
}

// One past the work area's right and bottom edges.
int pastRight(const wxRect& s) { return s.GetRight() + 1; }
// GetBottom() is the last pixel row inside the rectangle, so one is added: 27 + 773 - 1 + 1 = 800
// below the panel. A window of height h fits when its y is at most this value minus h.
int pastBottom(const wxRect& s) { return s.GetBottom() + 1; }

// Smaller than every work area above, the least of which is 976 wide and 768 high, so only its
// position decides whether it fits.
const wxSize kWindow(200, 150);
// The gap and the step come from the program's own constants, so the expected places follow when
// those change.
const int kGap = kToolWindowGap;
const int kStep = kToolWindowCascadeStep;

// One call of a spot rule and its answer: the owner, the size of the window to place, and the
// rectangles of windows already standing. An empty expected means that the rule must find no place
// at all, not that the result is left unchecked.
struct SpotCase {
  std::string name;
  wxRect owner;
  wxSize size;
  std::vector<wxRect> taken;
  std::optional<wxPoint> expected;
};

// Stored placements at each edge: one that fits stays, one a pixel over is
// moved just that pixel back, one a pixel larger than the work area is cut
// to it.
TEST(WorkAreaEdges, AStoredPlacementFittingStaysAndOnePixelOverComesBackToTheEdge) {
  // Below each size used in the cases, so the least size never has a say in the result.
  const wxSize least(100, 80);
  for (const WorkArea& a : kWorkAreas) {
    const wxRect& s = a.rect;
    // The top-left corner at which the window ends exactly at both edges: on the first area 1024 -
    // 200 = 824 and 768 - 150 = 618.
    const int right = pastRight(s) - kWindow.x, bottom = pastBottom(s) - kWindow.y;
    // Each case that is a pixel over breaks one edge only and lies 10 pixels inside on the other
    // axis. The expected rectangle thus also shows that the other coordinate and the size are left
    // alone.
    const struct {
      const char* name;
      wxRect stored, expected;
    } cases[] = {
        {"fitting at the top-left corner", {s.GetTopLeft(), kWindow}, {s.GetTopLeft(), kWindow}},
        {"fitting at the bottom-right corner", {{right, bottom}, kWindow}, {{right, bottom}, kWindow}},
        {"a pixel over the left edge", {{s.x - 1, s.y + 10}, kWindow}, {{s.x, s.y + 10}, kWindow}},
        {"a pixel over the top edge", {{s.x + 10, s.y - 1}, kWindow}, {{s.x + 10, s.y}, kWindow}},
        {"a pixel over the right edge", {{right + 1, s.y + 10}, kWindow}, {{right, s.y + 10}, kWindow}},
        {"a pixel over the bottom edge", {{s.x + 10, bottom + 1}, kWindow}, {{s.x + 10, bottom}, kWindow}},
        {"as large as the work area", s, s},
        {"a pixel wider than the work area", {s.x, s.y, s.width + 1, 200}, {s.x, s.y, s.width, 200}},
        {"a pixel taller than the work area", {s.x, s.y, 300, s.height + 1}, {s.x, s.y, 300, s.height}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(a.name) + ", " + c.name);
      const wxRect kept = keptOnScreen(c.stored, least, s);
      EXPECT_EQ(kept, c.expected) << text(kept) << " on " << text(s);
      // With nothing in its third argument, restoredRect has to give the very rectangle
      // keptOnScreen gives.
      const wxRect restored = restoredRect(c.stored, least, {}, s);
      EXPECT_EQ(restored, c.expected) << text(restored) << " on " << text(s);
    }
  }
}

// A window shown is moved just as far as it takes to stand whole on the work
// area, once its frame is known.
TEST(WorkAreaEdges, AWindowFittingStaysAndOnePixelOverIsMovedBackToTheEdge) {
  for (const WorkArea& a : kWorkAreas) {
    const wxRect& s = a.rect;
    const int right = pastRight(s) - kWindow.x, bottom = pastBottom(s) - kWindow.y;
    // Only a position is expected, since wholeOnArea moves a window and does not cut it. The
    // larger window starts on the last pixel of the area and can't fit; its top-left corner must
    // then win, leaving the excess to run off at the right and the bottom.
    const struct {
      const char* name;
      wxRect shown;
      wxPoint expected;
    } cases[] = {
        {"fitting at the top-left corner", {s.GetTopLeft(), kWindow}, s.GetTopLeft()},
        {"fitting at the bottom-right corner", {{right, bottom}, kWindow}, {right, bottom}},
        {"a pixel over the left edge", {{s.x - 1, s.y + 10}, kWindow}, {s.x, s.y + 10}},
        {"a pixel over the top edge", {{s.x + 10, s.y - 1}, kWindow}, {s.x + 10, s.y}},
        {"a pixel over the right edge", {{right + 1, s.y + 10}, kWindow}, {right, s.y + 10}},
        {"a pixel over the bottom edge", {{s.x + 10, bottom + 1}, kWindow}, {s.x + 10, bottom}},
        {"as large as the work area", s, s.GetTopLeft()},
        {"larger than the work area, off its bottom-right corner",
         {s.GetBottomRight(), s.GetSize() + wxSize(1, 1)},
         s.GetTopLeft()},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(a.name) + ", " + c.name);
      EXPECT_EQ(wholeOnArea(c.shown, s), c.expected) << text(c.shown) << " on " << text(s);
    }
  }
}

// The same for a window on the screen, moved once its frame is known.
TEST(WorkAreaEdges, AShownWindowAPixelOverAnEdgeIsMovedJustBackToIt) {
  ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
  auto* window = new wxFrame(nullptr, wxID_ANY, "edges");
  // This sets the inside only; the frame's decorations come on top, so the size that has to fit is
  // measured below and not taken from kWindow.
  window->SetClientSize(kWindow);
  // The real work area of the display the test runs on, so the cases are computed from it rather
  // than from the fixed table.
  const wxRect s = workAreaOf(*window);
  const wxSize outer = outerRectOf(*window).GetSize();
  // Worked out from the outer size: with the client size the frame would stick out by its borders
  // and the "fitting" case would be wrong.
  const int right = pastRight(s) - outer.x, bottom = pastBottom(s) - outer.y;
  const struct {
    const char* name;
    wxPoint shown, expected;
  } cases[] = {
      {"fitting at the bottom-right corner", {right, bottom}, {right, bottom}},
      {"a pixel over the left edge", {s.x - 1, s.y + 10}, {s.x, s.y + 10}},
      {"a pixel over the top edge", {s.x + 10, s.y - 1}, {s.x + 10, s.y}},
      {"a pixel over the right edge", {right + 1, s.y + 10}, {right, s.y + 10}},
      {"a pixel over the bottom edge", {s.x + 10, bottom + 1}, {s.x + 10, bottom}},
  };
  window->Show();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // At -1 as well: the toolkit takes that for "where it is" otherwise.
    window->SetSize(wxRect(c.shown, window->GetSize()), wxSIZE_ALLOW_MINUS_ONE);
    // The move is a request to the window system; its events have to be handled before the next
    // call reads where the window stands. The second flush does the same for the correction,
    // before the result is measured.
    test::flushGuiEvents();
    moveWholeOntoWorkArea(*window);
    test::flushGuiEvents();
    const wxRect now = outerRectOf(*window);
    EXPECT_EQ(now.GetTopLeft(), c.expected) << text(now) << " on " << text(s);
  }
  // Destroy() on a top-level window only marks it for deletion, which happens when events are next
  // processed; the flush keeps it from living on into later tests.
  window->Destroy();
  test::flushGuiEvents();
}

// Cases for a window placed in the column right or left of its owner, all derived from the edges
// of the area `s`.
std::vector<SpotCase> besideCases(const wxRect& s) {
  const wxSize owner(400, 300);
  // Ten pixels below the area's top, so that a spot level with the owner can be told from one put
  // at the top of the area.
  const int top = s.y + 10;
  // Owner's left edge with the column right of it just holding the window.
  const int rightFits = pastRight(s) - kWindow.x - kGap - owner.x;
  // An owner with too little room on its right for the window.
  const auto narrowRight = [&](int x) { return wxRect(x, top, pastRight(s) - 100 - x, owner.y); };
  // Reaches from the owner's top exactly to the bottom edge, on the first area 768 - 10 = 758
  // high.
  const wxSize tall(kWindow.x, pastBottom(s) - top);
  // At rightFits the window ends on the right edge: on the first area the owner starts at 424 -
  // kGap, ends at 824 - kGap, and the window covers 824 to 1024. One pixel further and it has to
  // go left. The cases about height use rightFits - 1, a spare pixel of width, so that height
  // alone decides. With the left column a pixel short, the window would start at s.x - 1, and as
  // the right has only 100 pixels there is no place.
  return {
      {"the column right of the owner just holding it",
       {{rightFits, top}, owner},
       kWindow,
       {},
       wxPoint(pastRight(s) - kWindow.x, top)},
      {"the column right a pixel short: left of the owner",
       {{rightFits + 1, top}, owner},
       kWindow,
       {},
       wxPoint(rightFits + 1 - kGap - kWindow.x, top)},
      {"the column left of the owner just holding it",
       narrowRight(s.x + kWindow.x + kGap),
       kWindow,
       {},
       wxPoint(s.x, top)},
      {"the column left a pixel short", narrowRight(s.x + kWindow.x + kGap - 1), kWindow, {}, std::nullopt},
      {"as tall as the room below the owner's top",
       {{rightFits - 1, top}, owner},
       tall,
       {},
       wxPoint(rightFits - 1 + owner.x + kGap, top)},
      {"a pixel taller", {{rightFits - 1, top}, owner}, tall + wxSize(0, 1), {}, std::nullopt},
      {"below a window that leaves it just the room",
       {{rightFits, top}, owner},
       wxSize(kWindow.x, pastBottom(s) - top - 100 - kGap),
       {{{rightFits + owner.x + kGap, top}, wxSize(50, 100)}},
       wxPoint(pastRight(s) - kWindow.x, top + 100 + kGap)},
      {"the owner partly above the work area",
       {{rightFits, s.y - 50}, owner},
       kWindow,
       {},
       wxPoint(pastRight(s) - kWindow.x, s.y)},
  };
}

TEST(WorkAreaEdges, BesideTheOwnerAWindowJustFittingTheColumnIsPlacedThereAndOnePixelMoreIsNot) {
  for (const WorkArea& a : kWorkAreas) {
    for (const SpotCase& c : besideCases(a.rect)) {
      SCOPED_TRACE(std::string(a.name) + ", " + c.name);
      // The taken windows are passed as they stand; the rule has to keep clear of them by the gap,
      // as the case below another window shows.
      const std::optional<wxPoint> spot = spotBeside(c.owner, c.size, c.taken, a.rect);
      EXPECT_EQ(spot, c.expected) << text(spot) << ", owner " << text(c.owner);
    }
  }
}

std::vector<SpotCase> belowOrAboveCases(const wxRect& s) {
  // Wider than the work area: no column beside it.
  const auto across = [&](int y, int height) { return wxRect(s.x - 10, y, s.width + 20, height); };
  // The owner's top at which the row under an owner 300 high just holds the window: 768 - 150 -
  // 300 - kGap = 318 - kGap on the first area.
  const int belowFits = pastBottom(s) - kWindow.y - kGap - 300;
  // The owner's top at which the row above it just holds the window, which then starts at the
  // area's very top.
  const int aboveFits = s.y + kWindow.y + kGap;
  const int middle = s.y + 200;
  // An owner starting left of the area still gives a spot at s.x, never at its own x. For the
  // owner off the right edge, a window at its left edge would end 100 pixels outside, so it slides
  // back: from 924 to 824 on the first area. The owners in the "above" cases reach down to the
  // bottom edge, so that no row below can take the window instead.
  return {
      {"the row below the owner just holding it",
       across(belowFits, 300),
       kWindow,
       {},
       wxPoint(s.x, pastBottom(s) - kWindow.y)},
      {"the row below a pixel short: above",
       across(belowFits + 1, 300),
       kWindow,
       {},
       wxPoint(s.x, belowFits + 1 - kGap - kWindow.y)},
      {"the row above the owner just holding it",
       across(aboveFits, pastBottom(s) - aboveFits),
       kWindow,
       {},
       wxPoint(s.x, s.y)},
      {"the row above a pixel short",
       across(aboveFits - 1, pastBottom(s) - aboveFits + 1),
       kWindow,
       {},
       std::nullopt},
      {"as wide as the work area",
       across(middle, 300),
       wxSize(s.width, kWindow.y),
       {},
       wxPoint(s.x, middle + 300 + kGap)},
      {"a pixel wider", across(middle, 300), wxSize(s.width + 1, kWindow.y), {}, std::nullopt},
      {"under an owner partly off the right edge",
       {{pastRight(s) - 100, middle}, wxSize(2000, 300)},
       kWindow,
       {},
       wxPoint(pastRight(s) - kWindow.x, middle + 300 + kGap)},
      {"right of a window that leaves it just the room",
       across(middle, 300),
       wxSize(s.width - 100 - kGap, kWindow.y),
       {{{s.x, middle + 300 + kGap}, wxSize(100, 50)}},
       wxPoint(s.x + 100 + kGap, middle + 300 + kGap)},
      // Its place left of the window there lies a pixel off the left edge;
      // its places from the owner's left edge rightwards are held or run
      // off: the next row.
      {"left of a window that leaves it a pixel short",
       {{s.x + 50, middle}, wxSize(s.width + 20, 300)},
       wxSize(s.width - 200, kWindow.y),
       {{{s.x + s.width - 200 + kGap - 1, middle + 300 + kGap}, wxSize(100, 50)}},
       wxPoint(s.x + 50, middle + 300 + kGap + 50 + kGap)},
  };
}

TEST(WorkAreaEdges, BelowOrAboveTheOwnerAWindowJustFittingTheRowIsPlacedThereAndOnePixelMoreIsNot) {
  for (const WorkArea& a : kWorkAreas) {
    for (const SpotCase& c : belowOrAboveCases(a.rect)) {
      SCOPED_TRACE(std::string(a.name) + ", " + c.name);
      const std::optional<wxPoint> spot = spotBelowOrAbove(c.owner, c.size, c.taken, a.rect);
      EXPECT_EQ(spot, c.expected) << text(spot) << ", owner " << text(c.owner);
    }
  }
}

// Cases for the cascade, which starts beside, below or above the owner and goes straight down by
// kStep as long as the window still lies whole on the area.
std::vector<SpotCase> cascadeCases(const wxRect& s) {
  // Flush with the area's left edge, so there is no column on its left and the cascade has to use
  // the one on the right.
  const wxRect owner(s.x, s.y + 10, 400, 300);
  const int x = owner.GetRight() + 1 + kGap, top = owner.y;
  // Windows standing at the first `n` steps of a cascade from `first`.
  const auto held = [](wxPoint first, int n) {
    std::vector<wxRect> taken;
    // Only the top-left corners matter for marking a step as held; the size of 50 x 50 differs
    // from the window's on purpose of the case, the x stays the same.
    for (int i = 0; i < n; ++i) taken.emplace_back(first + wxSize(0, i * kStep), wxSize(50, 50));
    return taken;
  };
  // As tall as leaves `room` below the first step.
  const auto leaving = [&](int from, int room) { return wxSize(kWindow.x, pastBottom(s) - from - room); };
  // Wider than the area on both sides, which leaves no column and forces the row below.
  const wxRect across(s.x - 10, s.y + 10, s.width + 20, 300);
  const int belowTop = across.GetBottom() + 1 + kGap;
  const int aboveFits = s.y + kGap + kWindow.y;
  // Reaches down to the bottom edge, so neither a column nor a row below is left, only the row
  // above, exactly as high as the window and the gap.
  const wxRect acrossAtTheBottom(s.x - 10, aboveFits, s.width + 20, pastBottom(s) - aboveFits);
  // With two steps held and 2 * kStep of room, the third step ends exactly on the bottom edge and
  // is used. With a pixel less it would end one past it, so the cascade begins again at the first
  // step, although a window stands there. An empty answer is expected only where not even the
  // first step fits.
  return {
      {"a column as tall as the window", owner, leaving(top, 0), {}, wxPoint(x, top)},
      {"the last step of the column just at the bottom", owner, leaving(top, 2 * kStep), held({x, top}, 2),
       wxPoint(x, top + 2 * kStep)},
      {"a pixel short of another step: round to the top", owner, leaving(top, 2 * kStep - 1),
       held({x, top}, 2), wxPoint(x, top)},
      {"the owner partly above the work area",
       {{s.x, s.y - 50}, wxSize(400, 300)},
       kWindow,
       {},
       wxPoint(x, s.y)},
      {"a pixel taller than the column", owner, leaving(top, -1), {}, std::nullopt},
      {"a row below as tall and as wide as the window",
       across,
       wxSize(s.width, pastBottom(s) - belowTop),
       {},
       wxPoint(s.x, belowTop)},
      {"a pixel taller than the row below",
       across,
       wxSize(s.width, pastBottom(s) - belowTop + 1),
       {},
       std::nullopt},
      {"the last step of the row below just at the bottom", across, leaving(belowTop, 2 * kStep),
       held({s.x, belowTop}, 2), wxPoint(s.x, belowTop + 2 * kStep)},
      {"a pixel short of another step below: round to the top", across, leaving(belowTop, 2 * kStep - 1),
       held({s.x, belowTop}, 2), wxPoint(s.x, belowTop)},
      {"the row above just holding it", acrossAtTheBottom, kWindow, {}, wxPoint(s.x, s.y)},
      {"as wide as the work area above",
       acrossAtTheBottom,
       wxSize(s.width, kWindow.y),
       {},
       wxPoint(s.x, s.y)},
      {"the row above a pixel short", acrossAtTheBottom, kWindow + wxSize(0, 1), {}, std::nullopt},
      {"a pixel wider than the work area",
       acrossAtTheBottom,
       wxSize(s.width + 1, kWindow.y),
       {},
       std::nullopt},
  };
}

TEST(WorkAreaEdges, ACascadeUsesTheStepsThatLieWholeOnTheWorkAreaToThePixel) {
  for (const WorkArea& a : kWorkAreas) {
    for (const SpotCase& c : cascadeCases(a.rect)) {
      SCOPED_TRACE(std::string(a.name) + ", " + c.name);
      const std::optional<wxPoint> spot = cascadeSpot(c.owner, c.size, c.taken, a.rect);
      EXPECT_EQ(spot, c.expected) << text(spot) << ", owner " << text(c.owner);
    }
  }
}

TEST(WorkAreaEdges, TheCornerCoveringLeastLiesAtTheWorkAreasEdges) {
  for (const WorkArea& a : kWorkAreas) {
    const wxRect& s = a.rect;
    SCOPED_TRACE(a.name);
    // The owner fills the top-left corner. On every area the window would clear it at each of the
    // other three corners, on the first one at (824, 0), (0, 618) and (824, 618), so this also
    // pins which one wins a tie: the bottom-right.
    const wxRect owner(s.x, s.y, 400, 300);
    EXPECT_EQ(leastCoveringCorner(owner, kWindow, s),
              wxPoint(pastRight(s) - kWindow.x, pastBottom(s) - kWindow.y));
    // Larger than the work area: its top-left corner stays on it.
    EXPECT_EQ(leastCoveringCorner(owner, s.GetSize() + wxSize(10, 10), s), s.GetTopLeft());
    // The corner a window exactly as large as the work area has.
    EXPECT_EQ(leastCoveringCorner(owner, s.GetSize(), s), s.GetTopLeft());
  }
}

TEST(WorkAreaEdges, TheNearestFreeStepIsOneWholeOnTheWorkAreaToThePixel) {
  for (const WorkArea& a : kWorkAreas) {
    const wxRect& s = a.rect;
    // Holds the starting step, so the search has to move on from it.
    const wxRect atTheCorner(s.GetTopLeft(), wxSize(50, 50));
    // In the first four cases the window fills the area in one direction and falls short by kStep
    // in the other, so a single step exists: kStep + (width - kStep) is exactly the right edge.
    // One pixel more and that step is gone too, leaving no answer. In the last two the window is
    // as large as the area, so the search must come back two steps to the one place that holds it.
    const struct {
      const char* name;
      wxPoint from;
      wxSize size;
      std::vector<wxRect> taken;
      std::optional<wxPoint> expected;
    } cases[] = {
        {"one step right just fits",
         s.GetTopLeft(),
         wxSize(s.width - kStep, s.height),
         {atTheCorner},
         wxPoint(s.x + kStep, s.y)},
        {"one step right a pixel short",
         s.GetTopLeft(),
         wxSize(s.width - kStep + 1, s.height),
         {atTheCorner},
         std::nullopt},
        {"one step down just fits",
         s.GetTopLeft(),
         wxSize(s.width, s.height - kStep),
         {atTheCorner},
         wxPoint(s.x, s.y + kStep)},
        {"one step down a pixel short",
         s.GetTopLeft(),
         wxSize(s.width, s.height - kStep + 1),
         {atTheCorner},
         std::nullopt},
        {"as wide as the work area, from two steps right of it",
         s.GetTopLeft() + wxSize(2 * kStep, 0),
         wxSize(s.width, s.height),
         {},
         s.GetTopLeft()},
        {"as tall as the work area, from two steps below its top",
         s.GetTopLeft() + wxSize(0, 2 * kStep),
         wxSize(s.width, s.height),
         {},
         s.GetTopLeft()},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(a.name) + ", " + c.name);
      const std::optional<wxPoint> spot = unheldSpotNear(c.from, c.size, c.taken, s, wxRect());
      EXPECT_EQ(spot, c.expected) << text(spot);
    }
  }
}

TEST(WorkAreaEdges, AStoredPlacementMovedOffAnotherWindowsSpotKeepsItsSizeUpToTheEdgeAndStaysOnTheWorkArea) {
  for (const WorkArea& a : kWorkAreas) {
    const wxRect& s = a.rect;
    // A standing window whose top-left corner is at `p`; it shares only its corner with the
    // placement under test, not its size.
    const auto at = [](wxPoint p) { return wxRect(p, wxSize(50, 50)); };
    // One step short of the right edge: moved by kStep the window ends exactly on it and needs no
    // cut. The next point does the same for the bottom edge.
    const wxPoint nearRight(pastRight(s) - kWindow.x - kStep, s.y + 10);
    const wxPoint nearBottom(s.x + 10, pastBottom(s) - kWindow.y - kStep);
    const wxPoint inside(s.x + 10, s.y + 10);
    // Already on the bottom edge, so a step down would need a smaller window.
    const wxPoint atTheBottom(s.x + 10, pastBottom(s) - kWindow.y);
    // In the last two cases the least size equals the window's size, so it can't be shrunk to make
    // room. With two steps held it goes on to the third; at the bottom, with no step left to take,
    // it keeps its place even though another window holds it.
    const struct {
      const char* name;
      wxRect placed;
      wxSize least;
      std::vector<wxRect> taken;
      wxRect expected;
    } cases[] = {
        {"a step down and right ends at the right edge",
         {nearRight, kWindow},
         {100, 80},
         {at(nearRight)},
         {nearRight + wxSize(kStep, kStep), kWindow}},
        {"a step down and right ends at the bottom edge",
         {nearBottom, kWindow},
         {100, 80},
         {at(nearBottom)},
         {nearBottom + wxSize(kStep, kStep), kWindow}},
        {"two steps held, at its least size",
         {inside, kWindow},
         kWindow,
         {at(inside), at(inside + wxSize(kStep, kStep))},
         {inside + wxSize(2 * kStep, 2 * kStep), kWindow}},
        {"no room down, and up and left off the work area",
         {atTheBottom, kWindow},
         kWindow,
         {at(atTheBottom)},
         {atTheBottom, kWindow}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(a.name) + ", " + c.name);
      const wxRect moved = offOtherSpots(c.placed, c.least, c.taken, s);
      EXPECT_EQ(moved, c.expected) << text(moved);
    }
  }
}

}  // namespace
}  // namespace zm
