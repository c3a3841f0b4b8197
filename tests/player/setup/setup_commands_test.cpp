// Setup and handicap commands on the main frame: composing a position from
// the menus and the panel, ending or cancelling the setup, playing from the
// composed position, and what these commands do while a search runs.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/testing.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/think.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/learning_table.h"
#include "cc_engine/search/principal_variation.h"
#include "player/board/board_canvas.h"
#include "player/commands/command_table.h"
#include "player/commands/setup_actions.h"
#include "player/dialogs/end_setup_dialog.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "player/text/translated_text.h"
#include "tests/player/board/board_points.h"
#include "tests/player/commands/frame_fixture.h"
#include "tests/player/gui_app.h"
#include "tests/support/positions.h"
#include "tests/support/recording_host.h"

namespace zm {
namespace {

using cc::test::sq;
using cc::test::PumpingHost;
namespace piece = cc::piece;

// The side-to-move dialog answered: red or black, OK or Cancel.
class AnswerEndSetup : public wxExpectModalBase<CEndSetupDlg, AnswerEndSetup> {
 public:
  // The first argument is 1 for red to move and 0 for black; the second is the id of the button
  // that closes the dialog, such as wxID_OK.
  AnswerEndSetup(int redToMove, int answer) : redToMove_(redToMove), answer_(answer) {}

 protected:
  // wxWidgets calls this instead of showing the dialog. The side is written into the dialog's own
  // field first, because the caller reads it there once the returned id comes back as the result
  // of ShowModal.
  int OnInvoked(CEndSetupDlg* dialog) const override {
    dialog->redToMove = redToMove_;
    return answer_;
  }

 private:
  int redToMove_, answer_;
};

// Tests drive a real frame with menu commands and with mouse presses at computed points, then
// compare three things that must stay in step: the engine's globals, the frame's settings and the
// scene the canvas draws.
class SetupCommands : public test::FrameTest {
 protected:
  PumpingHost host;

  void SetUp() override {
    FrameTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so it has to be checked
    // before a frame is built on top of it.
    if (HasFatalFailure()) return;
    buildFrame();
    // Tests below leave other values in these globals, such as handicap 6 or black as the starting
    // side, so both are reset before the start position is set.
    cc::handicap = 0;
    cc::gameStartSide = cc::Red;
    cc::test::setStartPosition();
    // Comes after the position is set, so that the canvas shows it.
    frame->boardCanvas()->showGame();
    frame->settings().moveSelection = 0;  // click and click
  }

  BoardCanvas& canvas() { return *frame->boardCanvas(); }

  PixelPoint centreOf(PixelRect box) { return {box.x + box.width / 2, box.y + box.height / 2}; }
  PixelPoint centreOf(const char* square) { return test::squareCentre(canvas().geometry(), square); }
  PixelPoint paletteCentre(bool black, int row) { return test::paletteCentre(canvas().geometry(), black, row); }
};

TEST_F(SetupCommands, SetupModeGrowsThePaletteAndAddsPiecesOnTheirHomeSquares) {
  // Measured before setup mode, for the comparison with the wider board below.
  const int narrow = canvas().boardSize().x;
  EXPECT_TRUE(menuCommandEnabled(*frame, kCommandSetupPosition));
  EXPECT_FALSE(menuCommandEnabled(*frame, kCommandEndSetupPosition));
  EXPECT_FALSE(menuCommandEnabled(*frame, kCommandSetupAddRedPawn));
  send(kCommandSetupPosition);
  ASSERT_TRUE(frame->setupMode());
  EXPECT_TRUE(canvas().geometry().setupMode);
  // The board must grow to 13/10 of its width, for example from 500 to 650 pixels. Multiplying
  // both sides keeps the check in whole numbers.
  EXPECT_EQ(canvas().boardSize().x * 10, narrow * 13);
  EXPECT_EQ(frame->settings().moveSelection, 1u);
  EXPECT_FALSE(menuCommandEnabled(*frame, kCommandSetupPosition));
  EXPECT_FALSE(menuCommandEnabled(*frame, kCommandHandicap1Chariot));

  // The start position has no piece to add: every add is disabled.
  EXPECT_FALSE(menuCommandEnabled(*frame, kCommandSetupAddRedPawn));
  send(kCommandSetupEmptyBoard);
  EXPECT_EQ(cc::gameBoard[sq("e0")], piece::RedKing);
  EXPECT_EQ(cc::gameBoard[sq("e9")], piece::BlackKing);
  EXPECT_EQ(cc::gameBoard[sq("a0")], 0);
  // Each turn needs the command enabled, then expects the pawn on the next home square, both in
  // the game and in the scene.
  for (const char* square : {"i3", "g3", "e3", "c3", "a3"}) {
    ASSERT_TRUE(menuCommandEnabled(*frame, kCommandSetupAddRedPawn)) << square;
    send(kCommandSetupAddRedPawn);
    EXPECT_EQ(cc::pieceType[cc::gameBoard[sq(square)]], cc::ptype::Pawn) << square;
    EXPECT_EQ(canvas().scene().board[sq(square)], cc::gameBoard[sq(square)]) << "shown at once";
  }
  // The fifth pawn was the last, so the command and the palette must both run out together, while
  // the chariots removed with the rest are still on offer.
  EXPECT_FALSE(menuCommandEnabled(*frame, kCommandSetupAddRedPawn));
  EXPECT_EQ(canvas().scene().piecesToAdd[cc::kind::RedPawn], 0);
  EXPECT_NE(canvas().scene().piecesToAdd[cc::kind::RedChariot], 0);

  // A black chariot with i9 and a9 taken lands on a0.
  send(kCommandSetupAddBlackChariot);
  send(kCommandSetupAddBlackChariot);
  // The first add takes i9 and the second a9. That uses up black's two chariots, so a third add
  // must be disabled.
  EXPECT_EQ(cc::gameBoard[sq("i9")], piece::BlackChariot1);
  EXPECT_EQ(cc::gameBoard[sq("a9")], piece::BlackChariot2);
  EXPECT_FALSE(menuCommandEnabled(*frame, kCommandSetupAddBlackChariot));
  send(kCommandSetupRevertColors);  // black's chariots become red's on i0 and a0
  // Ranks are flipped along with the colours: the second black chariot on a9 becomes the second
  // red one on a0, on the same file.
  EXPECT_EQ(cc::gameBoard[sq("a0")], piece::RedChariot2);
  send(kCommandSetupLeftRightSymmetry);
  // The mirror swaps files and keeps ranks and colours, so the same chariot goes from a0 to i0.
  EXPECT_EQ(cc::gameBoard[sq("i0")], piece::RedChariot2);
}

TEST_F(SetupCommands, EndingWithBlackToMoveStartsANewGameThatTheEnginePlays) {
  send(kCommandSetupPosition);
  send(kCommandSetupEmptyBoard);
  send(kCommandSetupAddRedChariot);  // i0
  send(kCommandSetupAddRedPawn);
  send(kCommandSetupAddRedPawn);
  send(kCommandSetupAddRedPawn);  // e3 keeps the kings apart
  // The answer 0 means black to move, which the checks below expect as side 1 in the engine.
  wxTEST_DIALOG(send(kCommandEndSetupPosition), AnswerEndSetup(0, wxID_OK));
  ASSERT_FALSE(frame->setupMode());
  EXPECT_FALSE(canvas().geometry().setupMode);
  EXPECT_EQ(frame->settings().moveSelection, 0u);
  EXPECT_EQ(cc::gameStartSide, 1u);
  EXPECT_EQ(cc::gameSideToMove, 1u);
  // No moves are carried over: the composed position is the start of the new game.
  EXPECT_EQ(cc::gameLength, 0);
  EXPECT_TRUE(menuCommandEnabled(*frame, kCommandSetupPosition));
  EXPECT_EQ(canvas().scene().sideToMove, 1u);

  // The engine answers for black on the composed position.
  cc::searchSettings.timeControlMode = cc::FixedDepth;
  // A fixed depth with learning off keeps the clock and learned positions out of the engine's
  // choice.
  cc::searchSettings.searchLevel = 3;
  cc::learningSettings.useLearning = 0;
  cc::learningSettings.learningEnabled = 0;
  cc::think(cc::ThinkComputerMove, 0);
  const cc::Move best = cc::bestMove;
  // An ASSERT, since the source square below means something only for a real move.
  ASSERT_TRUE(cc::isPlayingMove(best));
  EXPECT_EQ(cc::board[cc::moveFrom(best)], piece::BlackKing);  // the only black piece
  // The result 1 means that the engine's move could be carried out on the composed position.
  EXPECT_EQ(cc::makeMove(best, 0), 1);
}

TEST_F(SetupCommands, AnUnplayablePositionOrACancelledDialogKeepsComposing) {
  send(kCommandSetupPosition);
  send(kCommandSetupEmptyBoard);  // the kings face each other on file e
  // Two dialogs are expected in this order: the side is asked for and confirmed first, and then a
  // message box refuses the position.
  wxTEST_DIALOG(send(kCommandEndSetupPosition), AnswerEndSetup(1, wxID_OK),
                wxExpectModal<wxMessageDialog>(wxID_OK));
  EXPECT_TRUE(frame->setupMode());
  EXPECT_TRUE(canvas().geometry().setupMode);
  EXPECT_EQ(cc::gameBoard[sq("e9")], piece::BlackKing);

  // After Cancel no message box is expected, although the kings still face each other.
  wxTEST_DIALOG(send(kCommandEndSetupPosition), AnswerEndSetup(1, wxID_CANCEL));
  EXPECT_TRUE(frame->setupMode());
  EXPECT_EQ(frame->settings().moveSelection, 0u);  // the input mode comes back
}

TEST_F(SetupCommands, ThePanelsPiecesAndButtonsWorkWithTheMouse) {
  send(kCommandSetupPosition);
  // Taken after the setup command, so that the boxes are computed from a geometry with setupMode
  // set.
  const BoardGeometry& g = canvas().geometry();
  // Empty board button.
  EXPECT_TRUE(setupPress(*frame, centreOf(setupButtonBox(g, SetupButton::EmptyBoard))));
  EXPECT_EQ(cc::gameBoard[sq("a0")], 0);
  // A red chariot from the palette (row 0) to e4.
  EXPECT_TRUE(setupPress(*frame, paletteCentre(false, 0)));
  // An ASSERT, because the next line looks inside the held piece. It has no source square, as it
  // came from the palette.
  ASSERT_TRUE(canvas().scene().held);
  EXPECT_FALSE(canvas().scene().held->from);
  EXPECT_TRUE(setupRelease(*frame, centreOf("e4")));
  EXPECT_FALSE(canvas().scene().held);
  EXPECT_EQ(cc::pieceType[cc::gameBoard[sq("e4")]], cc::ptype::Chariot);
  // Moved on the board, then dropped off it.
  EXPECT_TRUE(setupPress(*frame, centreOf("e4")));
  EXPECT_TRUE(setupRelease(*frame, centreOf("c4")));
  EXPECT_EQ(cc::gameBoard[sq("e4")], 0);
  // Earlier sounds are dropped so that the comparison below sees only this press and release.
  host.sounds.clear();
  EXPECT_TRUE(setupPress(*frame, centreOf("c4")));
  EXPECT_TRUE(setupRelease(*frame, {-20, -20}));
  EXPECT_EQ(cc::gameBoard[sq("c4")], 0);
  // Dropping a piece off the board succeeds, yet it must play the illegal move sound, and exactly
  // once.
  EXPECT_EQ(host.sounds, std::vector<cc::Sound>{cc::Sound::IllegalMove});
  // A king stays on the board.
  EXPECT_TRUE(setupPress(*frame, centreOf("e0")));
  EXPECT_TRUE(setupRelease(*frame, {-20, -20}));
  // The release returns true because it was handled, not because the drop was accepted: the king
  // stays on e0.
  EXPECT_EQ(cc::gameBoard[sq("e0")], piece::RedKing);
  // An empty square takes nothing.
  EXPECT_FALSE(setupPress(*frame, centreOf("a5")));

  // Cancel: the game comes back.
  EXPECT_TRUE(setupPress(*frame, centreOf(setupButtonBox(g, SetupButton::CancelSetup))));
  EXPECT_FALSE(frame->setupMode());
  // The Empty board button had cleared a0, so a chariot there shows that the game from before the
  // setup is back.
  EXPECT_EQ(cc::pieceType[cc::gameBoard[sq("a0")]], cc::ptype::Chariot);
  EXPECT_EQ(frame->settings().moveSelection, 0u);
}

TEST_F(SetupCommands, TheEndButtonAsksForTheSideToMove) {
  send(kCommandSetupPosition);
  send(kCommandSetupEmptyBoard);
  send(kCommandSetupAddRedPawn);
  send(kCommandSetupAddRedPawn);
  // The third pawn lands on e3 and stands between the kings, without which the position would be
  // refused.
  send(kCommandSetupAddRedPawn);
  // The press on the button opens the dialog itself, so the press is what runs inside the
  // expectation.
  wxTEST_DIALOG(setupPress(*frame, centreOf(setupButtonBox(canvas().geometry(), SetupButton::EndSetup))),
                AnswerEndSetup(1, wxID_OK));
  EXPECT_FALSE(frame->setupMode());
  // Red is 1 in the dialog but 0 as a side in the engine.
  EXPECT_EQ(cc::gameSideToMove, 0u);
}

TEST_F(SetupCommands, AHandicapCountsOnlyWhenItsNewGameStarts) {
  // Answering No must leave the handicap, both menu check marks and the chariot as they were.
  wxTEST_DIALOG(send(kCommandHandicap1Chariot), wxExpectDismissableModal<wxGenericMessageDialog>(wxID_NO));
  EXPECT_EQ(cc::handicap, 0u);
  EXPECT_TRUE(menuCommandChecked(*frame, kCommandHandicapNone));
  EXPECT_FALSE(menuCommandChecked(*frame, kCommandHandicap1Chariot));
  EXPECT_NE(cc::gameBoard[cc::startSquare[piece::RedChariot1]], 0);

  host.sounds.clear();
  wxTEST_DIALOG(send(kCommandHandicap1Chariot), wxExpectDismissableModal<wxGenericMessageDialog>(wxID_YES));
  EXPECT_EQ(cc::handicap, 6u);
  EXPECT_TRUE(menuCommandChecked(*frame, kCommandHandicap1Chariot));
  EXPECT_FALSE(menuCommandChecked(*frame, kCommandHandicapNone));
  EXPECT_EQ(cc::gameBoard[cc::startSquare[piece::RedChariot1]], 0);
  // The scene is checked too, since the canvas must show the new game without a further command.
  EXPECT_EQ(canvas().scene().board[cc::startSquare[piece::RedChariot1]], 0);
  EXPECT_EQ(host.sounds, std::vector<cc::Sound>{cc::Sound::NewGame});
}

TEST_F(SetupCommands, ClosingDuringASetupKeepsTheGameThatWasSetAside) {
  // The move is put in the record and counted first, and replayMove then plays it on the board,
  // which makes the current ply 1.
  cc::gameRecord[0].move = cc::test::mv("h2e2");
  cc::gameLength = 1;
  ASSERT_EQ(cc::replayMove(), 1);
  send(kCommandSetupPosition);
  send(kCommandSetupEmptyBoard);
  frame->Close(true);
  // wxWidgets destroys a closed frame later, from its event loop, so the pending events are run
  // before the state is checked.
  test::flushGuiEvents();
  // The window is gone by now, and the fixture must not keep a pointer to it.
  frame = nullptr;
  EXPECT_EQ(cc::gameLength, 1);
  EXPECT_EQ(cc::gamePly, 1);
  // Emptying the board had cleared both squares. Pieces on a0 and e2 mean that the set-aside game
  // returned with its one move played.
  EXPECT_NE(cc::gameBoard[sq("a0")], 0);
  EXPECT_NE(cc::gameBoard[sq("e2")], 0);
}

// Inside a search's message pump: setup edits are refused, a handicap only
// asks the search to stop for its new game.
TEST_F(SetupCommands, DuringASearchSetupIsRefusedAndAHandicapWaitsForTheSearch) {
  cc::searchSettings.timeControlMode = cc::FixedDepth;
  cc::searchSettings.searchLevel = 4;
  cc::learningSettings.useLearning = 0;
  cc::learningSettings.learningEnabled = 0;
  // What the search stands on and what the board shows.
  const auto position = [] {
    // Everything is widened to int, so that arrays and counters of different types fit in one
    // vector that a single comparison covers.
    std::vector<int> v(std::begin(cc::board), std::end(cc::board));
    v.insert(v.end(), std::begin(cc::posPiece), std::end(cc::posPiece));
    v.insert(v.end(), std::begin(cc::gameBoard), std::end(cc::gameBoard));
    v.push_back(cc::gamePly);
    v.push_back(cc::gameLength);
    v.push_back(static_cast<int>(cc::sideToMove));
    return v;
  };
  const std::vector<int> before = position();
  // Starts as true, so the test fails if the callback never gets to read the menu state.
  bool enabledInSearch = true;
  host.duringSearch = [&] {
    enabledInSearch = menuCommandEnabled(*frame, kCommandSetupPosition);
    send(kCommandSetupPosition);
    // Called directly as well as through the menu, because a disabled menu command alone would not
    // show that beginSetup itself refuses.
    beginSetup(*frame);
    wxTEST_DIALOG(send(kCommandHandicap1Chariot), wxExpectDismissableModal<wxGenericMessageDialog>(wxID_YES));
  };
  cc::think(cc::ThinkComputerMove, 0);
  ASSERT_GT(host.pumped, 0);
  EXPECT_FALSE(enabledInSearch);
  EXPECT_FALSE(frame->setupMode());
  // The request is still pending after the search returns. No new game has begun, so the position
  // is unchanged although the handicap is already 6.
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopNewGame);
  EXPECT_EQ(cc::handicap, 6u);
  EXPECT_EQ(position(), before);
}

}  // namespace
}  // namespace zm
