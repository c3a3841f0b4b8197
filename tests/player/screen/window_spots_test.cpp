#include "player/screen/window_spots.h"

#include <gtest/gtest.h>

#include <utility>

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
}

}  // namespace
}  // namespace zm
