// The board's mouse events on a real main frame: pieces dragged on, off and
// around the board in setup mode, the right-click menu of each mode, and a
// change of the move input mode in the middle of a move.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/menu.h>

#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/game/game_flow_hook.h"
#include "player/board/board_canvas.h"
#include "player/board/setup_buttons.h"
#include "player/commands/command_table.h"
#include "player/commands/option_commands.h"
#include "player/commands/board_events.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "tests/player/board/board_points.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"
#include "tests/player/input/recording_road.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

using cc::test::sq;
namespace piece = cc::piece;

class BoardMouseTest : public test::FrameCommandTest {
 protected:
  BoardCanvas& canvas() { return *frame->boardCanvas(); }

  void send(int command) {
    wxCommandEvent event(wxEVT_MENU, toWxId(command));
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
    test::flushGuiEvents();
  }

  void mouse(wxEventType type, PixelPoint at) {
    wxMouseEvent event(type);
    event.SetEventObject(&canvas());
    event.m_x = at.x;
    event.m_y = at.y;
    event.m_leftDown = type != wxEVT_LEFT_UP;
    canvas().GetEventHandler()->ProcessEvent(event);
  }
  void drag(PixelPoint from, PixelPoint to) {
    mouse(wxEVT_LEFT_DOWN, from);
    mouse(wxEVT_MOTION, to);
    mouse(wxEVT_LEFT_UP, to);
    test::flushGuiEvents();
  }
  void click(PixelPoint at) {
    mouse(wxEVT_LEFT_DOWN, at);
    mouse(wxEVT_LEFT_UP, at);
    test::flushGuiEvents();
  }

  PixelPoint centreOf(const char* square) { return test::squareCentre(canvas().geometry(), square); }
  PixelPoint paletteCentre(bool black, int row) { return test::paletteCentre(canvas().geometry(), black, row); }

  cc::test::RecordingHost host;
};

TEST_F(BoardMouseTest, InSetupModePiecesAreDraggedOnOffAndAroundTheBoard) {
  send(kCommandSetupPosition);
  ASSERT_TRUE(frame->setupMode());
  send(kCommandSetupEmptyBoard);
  ASSERT_EQ(cc::gameBoard[sq("h2")], 0);

  // From the palette (red chariot, row 0) to e4; the sprite follows the mouse.
  mouse(wxEVT_LEFT_DOWN, paletteCentre(false, 0));
  ASSERT_TRUE(canvas().scene().held.has_value());
  mouse(wxEVT_MOTION, centreOf("e5"));
  ASSERT_TRUE(canvas().scene().held->spriteAt.has_value());
  const PixelPoint corner = squareToPixel(canvas().geometry(), 4, 5);
  EXPECT_EQ(*canvas().scene().held->spriteAt, corner);
  mouse(wxEVT_LEFT_UP, centreOf("e4"));
  test::flushGuiEvents();
  EXPECT_FALSE(canvas().scene().held.has_value());
  const int chariot = cc::gameBoard[sq("e4")];
  EXPECT_EQ(cc::pieceType[chariot], cc::ptype::Chariot);
  EXPECT_EQ(canvas().scene().board[sq("e4")], chariot) << "shown at once";

  // Around the board (a piece of the side not to move may be taken too),
  // then a black horse from the palette onto it, which takes its square.
  drag(centreOf("e4"), centreOf("c4"));
  EXPECT_EQ(cc::gameBoard[sq("e4")], 0);
  EXPECT_EQ(cc::gameBoard[sq("c4")], chariot);
  drag(paletteCentre(true, 2), centreOf("c4"));
  EXPECT_EQ(cc::pieceType[cc::gameBoard[sq("c4")]], cc::ptype::Horse);
  EXPECT_EQ(cc::posPiece[chariot], 0);

  // Off the board: the piece leaves it with the refusal sound; a king stays.
  host.sounds.clear();
  drag(centreOf("c4"), {-30, -30});
  EXPECT_EQ(cc::gameBoard[sq("c4")], 0);
  EXPECT_EQ(host.sounds, std::vector<cc::Sound>{cc::Sound::IllegalMove});
  drag(centreOf("e0"), {-30, -30});
  EXPECT_EQ(cc::gameBoard[sq("e0")], piece::RedKing);
  drag(centreOf("e9"), centreOf("e8"));
  EXPECT_EQ(cc::gameBoard[sq("e8")], piece::BlackKing);

  // The panel's button through the mouse: the game set aside comes back.
  const PixelRect cancel = setupButtonBox(canvas().geometry(), SetupButton::CancelSetup);
  click({cancel.x + cancel.width / 2, cancel.y + cancel.height / 2});
  EXPECT_FALSE(frame->setupMode());
  EXPECT_EQ(cc::gameBoard[sq("h2")], piece::RedCannon2);
  EXPECT_FALSE(canvas().HasCapture());
}

TEST_F(BoardMouseTest, WhileTheEngineSearchesTheSetupBoardTakesNothing) {
  send(kCommandSetupPosition);
  cc::searchControl.programState = cc::StatePonder;  // as inside a search's pump
  drag(centreOf("h2"), centreOf("h5"));
  cc::searchControl.programState = cc::StateIdle;
  EXPECT_EQ(cc::gameBoard[sq("h2")], piece::RedCannon2);
  EXPECT_EQ(cc::gameBoard[sq("h5")], 0);
  EXPECT_FALSE(canvas().scene().held.has_value());
}

std::vector<std::string> labelsOf(const wxMenu& menu) {
  std::vector<std::string> labels;
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    labels.push_back(item->IsSeparator() ? "-" : item->GetItemLabelText().utf8_string());
  }
  return labels;
}

TEST_F(BoardMouseTest, TheRightClickMenuListsTheSetupCommandsInSetupMode) {
  const std::unique_ptr<wxMenu> outside = boardPopupMenu(*frame);
  EXPECT_EQ(labelsOf(*outside), std::vector<std::string>{"Setup position"});
  EXPECT_EQ(toCommand(outside->FindItemByPosition(0)->GetId()), kCommandSetupPosition);

  send(kCommandSetupPosition);
  const std::unique_ptr<wxMenu> inside = boardPopupMenu(*frame);
  const std::vector<std::string> expected = {
      "End setup position", "-", "Empty chessboard", "Revert colors", "Left-right symmetry", "-",
      "Add red pawn", "Add red adviser", "Add red elephant", "Add red horse", "Add red cannon",
      "Add red chariot", "-", "Add black pawn", "Add black adviser", "Add black elephant",
      "Add black horse", "Add black cannon", "Add black chariot"};
  EXPECT_EQ(labelsOf(*inside), expected);
  const std::vector<int> commands = {kCommandEndSetupPosition, 0, kCommandSetupEmptyBoard,
                                     kCommandSetupRevertColors, kCommandSetupLeftRightSymmetry, 0,
                                     kCommandSetupAddRedPawn, kCommandSetupAddRedAdviser,
                                     kCommandSetupAddRedElephant, kCommandSetupAddRedHorse,
                                     kCommandSetupAddRedCannon, kCommandSetupAddRedChariot, 0,
                                     kCommandSetupAddBlackPawn, kCommandSetupAddBlackAdviser,
                                     kCommandSetupAddBlackElephant, kCommandSetupAddBlackHorse,
                                     kCommandSetupAddBlackCannon, kCommandSetupAddBlackChariot};
  ASSERT_EQ(inside->GetMenuItemCount(), commands.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const wxMenuItem* item = inside->FindItemByPosition(i);
    if (commands[i] == 0) continue;
    EXPECT_EQ(toCommand(item->GetId()), commands[i]) << i;
    // Enabled as the command is: the full start position has nothing to add.
    EXPECT_EQ(item->IsEnabled(), menuCommandEnabled(*frame, commands[i])) << i;
  }
  EXPECT_TRUE(inside->FindItemByPosition(0)->IsEnabled());
  EXPECT_FALSE(inside->FindItemByPosition(6)->IsEnabled());
}

TEST_F(BoardMouseTest, SwitchingTheMoveInputModeDropsAMoveInProgress) {
  cc::gameFlowOptions.computerPlaysBlack = 0;
  for (const int command : {kCommandMoveSelectionDragAndDrop, kCommandMoveSelectionClickAndClick}) {
    SCOPED_TRACE(command);
    test::startFreshGame();
    cc::gameFlowOptions.computerPlaysBlack = 0;
    frame->settings().moveSelection = 0;
    canvas().showGame();
    click(centreOf("h2"));  // selects the cannon
    ASSERT_TRUE(canvas().scene().held.has_value());
    send(command);
    EXPECT_FALSE(canvas().scene().held.has_value());
    // The next press is a fresh one: on an empty square it plays nothing.
    click(centreOf("e2"));
    EXPECT_EQ(cc::gamePly, 0);
    EXPECT_EQ(cc::gameBoard[sq("h2")], piece::RedCannon2);
    // And the board takes a new move in the new mode.
    if (command == kCommandMoveSelectionDragAndDrop) {
      drag(centreOf("h2"), centreOf("e2"));
    } else {
      click(centreOf("h2"));
      click(centreOf("e2"));
    }
    EXPECT_EQ(cc::gamePly, 1);
    EXPECT_EQ(cc::gameBoard[sq("e2")], piece::RedCannon2);
  }
}

TEST_F(BoardMouseTest, EnteringSetupModeDropsAMoveInProgress) {
  cc::gameFlowOptions.computerPlaysBlack = 0;
  frame->settings().moveSelection = 0;
  click(centreOf("h2"));
  ASSERT_TRUE(canvas().scene().held.has_value());
  send(kCommandSetupPosition);
  EXPECT_FALSE(canvas().scene().held.has_value());
  const PixelRect cancel = setupButtonBox(canvas().geometry(), SetupButton::CancelSetup);
  click({cancel.x + cancel.width / 2, cancel.y + cancel.height / 2});
  ASSERT_FALSE(frame->setupMode());
  ASSERT_EQ(frame->settings().moveSelection, 0u);
  // The cannon is no longer selected: a press on e2 moves nothing.
  click(centreOf("e2"));
  EXPECT_EQ(cc::gamePly, 0);
  EXPECT_FALSE(canvas().scene().held.has_value());
}

}  // namespace
}  // namespace zm
