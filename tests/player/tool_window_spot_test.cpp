#include "player/windows/tool_window_spot.h"

#include <gtest/gtest.h>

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

TEST(ToolWindowSpot, LeftOfTheBoardWhenTheRightHasNoRoomAndACascadeWhenNothingHas) {
  const wxRect board(1000, 100, 542, 548);
  EXPECT_EQ(freeSpotBeside(board, {300, 200}, {}, kScreen), wxPoint(1000 - kToolWindowGap - 300, 100));
  // A screen the board fills: the windows step down over each other.
  const wxRect small(0, 0, 600, 700);
  const wxPoint first = freeSpotBeside(kBoard, {300, 200}, {}, small);
  const wxPoint second = freeSpotBeside(kBoard, {300, 200}, {wxRect(first, wxSize(300, 200))}, small);
  EXPECT_EQ(second.y - first.y, kToolWindowCascadeStep);
  EXPECT_TRUE(small.Contains(wxRect(second, wxSize(300, 200))));
}

}  // namespace
}  // namespace zm
