// The tool windows number their own commands and controls from 100 up, as the
// main frame numbers its menu items. The toolkit asks each window about its
// items before a popup shows and about its controls on idle time; the frame
// that owns them must not answer for them.
#include <gtest/gtest.h>

#include <memory>

#include <wx/menu.h>
#include <wx/textctrl.h>

#include "player/windows/clock_commands.h"
#include "player/windows/comment_text.h"
#include "player/windows/comment_window.h"
#include "player/windows/digital_clock_window.h"
#include "player/windows/mini_clock_window.h"
#include "player/windows/move_list_window.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"

namespace zm {
namespace {

class OwnedWindowCommands : public test::FrameCommandTest {
 protected:
  void TearDown() override {
    closeDigitalClock();
    closeMiniClock();
    closeCommentWindow();
    closeMoveListWindow();
    test::flushGuiEvents();
    FrameCommandTest::TearDown();
  }
};

// What a popup of `window` shows once the toolkit has asked about its items.
void expectAllEnabled(wxMenu& menu, wxWindow* window, const char* what) {
  menu.UpdateUI(window->GetEventHandler());
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) continue;
    EXPECT_TRUE(item->IsEnabled()) << what << ": " << item->GetItemLabelText();
  }
}

TEST_F(OwnedWindowCommands, TheOwnerAnswersForNoneOfTheirItemsAndControls) {
  playMoves({"h2e2"});  // a move to mark
  CDigitalClock* digital = openDigitalClock(frame);
  CMiniClockDialog* mini = openMiniClock(frame);
  CCommentWindow* comments = openCommentWindow(frame);
  CListeWindow* moves = openMoveListWindow(frame);
  ASSERT_NE(digital, nullptr);
  ASSERT_NE(mini, nullptr);
  ASSERT_NE(comments, nullptr);
  ASSERT_NE(moves, nullptr);

  expectAllEnabled(*clockMenu(), digital, "clock");
  expectAllEnabled(*clockMenu(), mini, "mini clock");
  const std::unique_ptr<wxMenu> marks(comments->buildMarksMenu());
  expectAllEnabled(*marks, comments, "marks");

  // Idle time asks every control; the move list's text and the mini clock's
  // labels stay as they are.
  test::flushGuiEvents();
  wxWindow* edit = moves->FindWindow(kMoveListEditId);
  ASSERT_NE(edit, nullptr);
  edit->UpdateWindowUI();
  EXPECT_TRUE(edit->IsEnabled());
  for (int id : {kMiniClockTopTime, kMiniClockBottomTime, kMiniClockMoves}) {
    wxWindow* label = mini->FindWindow(id);
    ASSERT_NE(label, nullptr);
    label->UpdateWindowUI();
    EXPECT_TRUE(label->IsEnabled()) << id;
  }
}

}  // namespace
}  // namespace zm
