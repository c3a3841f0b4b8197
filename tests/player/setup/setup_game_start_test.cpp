// A composed position ended with black to move becomes a game of its own:
// the move list of the old game goes, and the first move the user drags on
// the board is numbered as black's first.
#include <gtest/gtest.h>

#include <wx/testing.h>
#include <wx/textctrl.h>

#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/game/game_flow_hook.h"
#include "player/board/board_canvas.h"
#include "player/dialogs/end_setup_dialog.h"
#include "player/commands/setup_actions.h"
#include "player/windows/move_list_window.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"
#include "tests/support/positions.h"

namespace zm {
namespace {

// Runs setup mode through the real frame and a real move list window. Two moves give the old game
// a list to lose; the board is then composed with setup commands, and the end dialog is answered
// by a modal hook that fills in its field before returning OK. Synthetic mouse events on the
// canvas then play the first move.
class AnswerBlackToMove : public wxExpectModalBase<CEndSetupDlg, AnswerBlackToMove> {
 protected:
  int OnInvoked(CEndSetupDlg* dialog) const override {
    dialog->redToMove = 0;
    return wxID_OK;
  }
};

class SetupGameStartTest : public test::FrameCommandTest {
 protected:
  void mouse(wxEventType type, const char* square) {
    BoardCanvas& canvas = *frame->boardCanvas();
    const cc::Square s = cc::test::sq(square);
    const PixelPoint corner = squareToPixel(canvas.geometry(), cc::fileOf(s), cc::rankOf(s));
    wxMouseEvent event(type);
    event.SetEventObject(&canvas);
    // Half a cell is added to the square's corner, so the pointer lands mid-square: with a cell of
    // 40 pixels, 20 each way.
    event.m_x = corner.x + canvas.geometry().cell / 2;
    event.m_y = corner.y + canvas.geometry().cell / 2;
    // The button counts as held for the press and the motion, which makes e9 to d9 a drag.
    event.m_leftDown = type != wxEVT_LEFT_UP;
    canvas.GetEventHandler()->ProcessEvent(event);
  }
};

TEST_F(SetupGameStartTest, EndingWithBlackToMoveStartsAFreshMoveListWithBlacksMove) {
  // With the computer playing neither side, the length of 1 checked at the end counts the dragged
  // move alone.
  cc::gameFlowOptions.computerPlaysRed = cc::gameFlowOptions.computerPlaysBlack = 0;
  playMoves({"h2e2", "h9g7"});
  CListeWindow* list = openMoveListWindow(frame->toolWindows(), frame);
  ASSERT_NE(list, nullptr);
  test::flushGuiEvents();
  ASSERT_FALSE(list->edit()->GetValue().empty());

  beginSetup(*frame);
  emptySetupBoardCommand(*frame);
  for (int i = 0; i < 3; ++i) addSetupPieceCommand(*frame, SetupKind{cc::Red, cc::ptype::Pawn});  // e3 parts the kings
  wxTEST_DIALOG(endSetupWithDialog(*frame), AnswerBlackToMove());
  ASSERT_FALSE(frame->setupMode());
  test::flushGuiEvents();
  EXPECT_TRUE(list->edit()->GetValue().empty()) << list->edit()->GetValue();

  mouse(wxEVT_LEFT_DOWN, "e9");
  mouse(wxEVT_MOTION, "d9");
  mouse(wxEVT_LEFT_UP, "d9");
  test::flushGuiEvents();
  ASSERT_EQ(cc::gameLength, 1);
  EXPECT_TRUE(list->edit()->GetValue().StartsWith(" 1.  ... ")) << list->edit()->GetValue();
}

}  // namespace
}  // namespace zm
