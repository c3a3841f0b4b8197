#include <gtest/gtest.h>

#include <wx/toolbar.h>

#include "player/board/board_geometry.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "tests/player/commands/frame_fixture.h"

namespace zm {
namespace {

class ToolbarFit : public test::FrameTest {};

// GTK puts the buttons of a toolbar narrower than its natural width behind an
// overflow arrow: each shown toolbar is at least as wide as all its buttons,
// at every board size and in every language.
TEST_F(ToolbarFit, EveryButtonIsInSightAtEachBoardSizeInEachLanguage) {
  buildFrame();
  for (const int language : {40067, 40068, 40120, 40121, 40168, 40191}) {
    send(language);
    for (int size = kSmallestBoardSize; size <= kLargestBoardSize; ++size) {
      frame->settings().boardSize = size;
      frame->relayout();
      int shown = 0;
      for (const ToolbarShape& shape : kToolbarShapes) {
        const wxToolBar* bar = frame->toolbars().bar(shape.kind);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->IsShown(), toolbarVisible(shape.kind, size, true, true));
        if (!bar->IsShown()) continue;
        ++shown;
        EXPECT_GE(bar->GetSize().x, bar->GetBestSize().x) << "language " << language << ", size " << size;
        EXPECT_GE(frame->GetClientSize().x, bar->GetRect().GetRight() + 1);
      }
      EXPECT_EQ(shown, 2);
    }
  }
  frame->settings().boardSize = kSmallestBoardSize;
  send(40068);
}

}  // namespace
}  // namespace zm
