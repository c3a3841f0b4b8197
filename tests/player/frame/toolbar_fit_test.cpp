#include <gtest/gtest.h>

#include <wx/toolbar.h>

#include "player/board/board_geometry.h"
#include "player/frame/toolbars.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "tests/player/commands/frame_fixture.h"

namespace zm {
namespace {

class ToolbarFit : public test::FrameTest {};

// GTK puts the buttons of a toolbar narrower than its natural width behind an
// overflow arrow: each shown toolbar is at least as wide as all its buttons,
// at every board size and in every language.
TEST_F(ToolbarFit, EveryButtonIsInSightAtEachBoardSizeInEachLanguage) {
  buildFrame();
  for (const int language :
       {kCommandLanguageFrancais, kCommandLanguageEnglish, kCommandLanguageEspanol, kCommandLanguageDeutsch,
        kCommandLanguageSimplifiedChinese, kCommandLanguageTraditionalChinese}) {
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
  send(kCommandLanguageEnglish);
}

}  // namespace
}  // namespace zm
