#include "player/screen/board_sizes_on_screen.h"

#include <gtest/gtest.h>

#include <string>

#include <wx/display.h>

#include "player/commands/appearance_commands.h"
#include "player/commands/command_table.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/frame/window_manager_display.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

constexpr int kSizeCommands[] = {kCommandBoardSize1, kCommandBoardSize2, kCommandBoardSize3,
                                 kCommandBoardSize4, kCommandBoardSize5};

TEST(BoardSizeFit, OnA1600By1200ScreenTheTwoLargestSizesAreNotOffered) {
  const BoardStyle style;  // both toolbars shown
  const PixelSize frame{2, 50};  // borders, title bar and menu bar
  const PixelSize screen{1600, 1200};
  const bool fits[] = {true, true, true, false, false};
  for (int size = kSmallestBoardSize; size <= kLargestBoardSize; ++size) {
    EXPECT_EQ(boardSizeFits(style, size, frame, screen), fits[size - 1]) << size;
  }
  // Size 3 needs 830 x (11 cells + toolbars) plus the frame's own.
  const PixelSize three = frameSizeAt(style, 3, frame);
  EXPECT_EQ(three.width, 832);
  EXPECT_EQ(three.height, 11 * 83 + 2 * 39 + 50);
  EXPECT_FALSE(boardSizeFits(style, 3, frame, {three.width, three.height - 1}));
  EXPECT_TRUE(boardSizeFits(style, 3, frame, three));
  // The smallest is always offered, whatever the screen.
  EXPECT_TRUE(boardSizeFits(style, 1, frame, {100, 100}));
}

TEST(BoardSizeFit, AStoredSizeTheScreenCannotHoldOpensAsTheLargestItCan) {
  const BoardStyle style;
  const PixelSize frame{2, 50};
  struct Case {
    int stored;
    PixelSize screen;
    int opened;
  };
  const Case cases[] = {
      {4, {1600, 1200}, 3}, {5, {1600, 1200}, 3}, {3, {1600, 1200}, 3}, {2, {1600, 1200}, 2},
      {5, {2000, 2200}, 5}, {5, {1280, 1024}, 2}, {4, {800, 600}, 1},  {1, {100, 100}, 1},
      // A stored value out of range: the nearest size, then what fits.
      {9, {2000, 2200}, 5}, {0, {1600, 1200}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(largestFittingBoardSize(style, c.stored, frame, c.screen), c.opened)
        << c.stored << " on " << c.screen.width << " x " << c.screen.height;
  }
}

class BoardSizeMenu : public test::FrameTest {};

TEST_F(BoardSizeMenu, OnlyTheSizesThatFitTheDisplayAreEnabledAndTheButtonSkipsTheOthers) {
  buildFrame();
  const wxRect area = wxDisplay(0u).GetClientArea();
  ASSERT_LT(area.width, 1700) << "the test display holds even the largest board";
  EXPECT_TRUE(menuCommandEnabled(*frame, kCommandBoardSize1));
  EXPECT_FALSE(menuCommandEnabled(*frame, kCommandBoardSize5));  // 1700 pixels wide
  for (int size = kSmallestBoardSize; size <= kLargestBoardSize; ++size) {
    EXPECT_EQ(menuCommandEnabled(*frame, kSizeCommands[size - 1]), boardSizeOffered(*frame, size)) << size;
  }
  // The cycling button walks the offered sizes only.
  int largest = kSmallestBoardSize;
  while (largest < kLargestBoardSize && boardSizeOffered(*frame, largest + 1)) ++largest;
  frame->settings().boardSize = largest;
  send(kCommandNextBoardSize);
  EXPECT_EQ(frame->settings().boardSize, kSmallestBoardSize);
  frame->settings().boardSize = kSmallestBoardSize;
}

// The size the frame is judged at before a board size is offered is the size
// it then takes, for every coordinate style (the Chinese one adds a band
// above the board) and every size the display holds: a frame judged smaller
// than it comes out runs off a screen that was said to hold it.
TEST_F(BoardSizeMenu, TheFrameComesOutAtTheSizeItWasJudgedAtInEveryCoordinateStyle) {
  buildFrame();
  for (int coordinates = 0; coordinates <= kLastBoardCoordinate; ++coordinates) {
    frame->settings().boardCoordinate = static_cast<std::uint32_t>(coordinates);
    frame->relayout();
    for (int size = kSmallestBoardSize; size <= kLargestBoardSize; ++size) {
      SCOPED_TRACE("coordinates " + std::to_string(coordinates) + ", size " + std::to_string(size));
      if (!boardSizeOffered(*frame, size)) continue;
      const PixelSize judged = frameSizeWithBoard(*frame, size);
      frame->settings().boardSize = size;
      frame->relayout();
      // The toolkit gives the frame its new size once the X server has it,
      // later on a busy machine: the wait is for that, bounded for a hang.
      const wxSize expected(judged.width, judged.height);
      test::waitFor([&] { return frame->GetSize() == expected; });
      EXPECT_EQ(frame->GetSize(), expected);
    }
  }
  frame->settings().boardCoordinate = 0;
  frame->settings().boardSize = kSmallestBoardSize;
  frame->relayout();
}

}  // namespace
}  // namespace zm
