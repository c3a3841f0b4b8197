#include "player/commands/player_commands.h"
#include "player/commands/clipboard_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>


#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/search/engine_state.h"
#include "player/board/board_canvas.h"
#include "player/clipboard/clipboard_text.h"
#include "player/commands/command_table.h"
#include "player/main_window.h"
#include "player/text/command_ids.h"
#include "player/text/language_menus.h"
#include "tests/player/config_home.h"
#include "tests/player/dialogs_shown.h"
#include "tests/player/gui_app.h"
#include "tests/support/game_guard.h"

namespace zm {
namespace {

constexpr const char* kStartFen = "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w";

class ClipboardCommands : public ::testing::Test {
 protected:
  const cc::test::GameGuard engine;
  test::TemporaryConfigHome home;
  CMainWindow* frame = nullptr;

  void SetUp() override {
    ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
    frame = new CMainWindow(playerCommands());
    cc::newGame(1);
    cc::refreshGameBoard();
  }
  void TearDown() override {
    cc::searchControl.programState = cc::StateIdle;
    if (frame != nullptr) frame->Destroy();
    test::flushGuiEvents();
  }
  // Through the frame's menu event, as a menu or an accelerator sends it.
  void sendCommand(int command) {
    wxCommandEvent event(wxEVT_MENU, toWxId(command));
    event.SetEventObject(frame);
    frame->GetEventHandler()->ProcessEvent(event);
    test::flushGuiEvents();
  }
  std::string clipboard() { return pasteTextFromClipboard().value_or("<none>"); }
};

TEST_F(ClipboardCommands, CopiesAndPasteRoundTripThroughTheClipboard) {
  sendCommand(kCommandCopyToClipboardFenPosition);
  EXPECT_EQ(clipboard(), kStartFen);
  sendCommand(kCommandCopyToClipboardCcFenPosition);
  EXPECT_EQ(clipboard(), "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR r");

  ASSERT_TRUE(copyTextToClipboard(std::string(kStartFen) + " moves h2e2 h9g7\r\n"));
  sendCommand(kCommandPasteFenPosition);
  EXPECT_EQ(cc::gamePly, 2);
  EXPECT_EQ(cc::gameLength, 2);
  EXPECT_EQ(frame->boardCanvas()->scene().board[cc::squareAt(4, 2)], cc::gameBoard[cc::squareAt(4, 2)]);
  EXPECT_NE(cc::gameBoard[cc::squareAt(4, 2)], 0);  // the cannon stands on e2

  sendCommand(kCommandCopyToClipboardUcciFenFromBeginning);
  EXPECT_EQ(clipboard(), std::string(kStartFen) + " moves h2e2 h9g7");
  sendCommand(kCommandCopyToClipboardFenPosition);
  EXPECT_EQ(clipboard(), "rheakae1r/9/1c4hc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RHEAKAEHR w");
}

// The commands stay enabled inside a search's message pump: the copies work
// from the saved game, the paste leaves the position to the search.
TEST_F(ClipboardCommands, DuringASearchCopiesWorkAndPasteIsRefused) {
  for (int command : {kCommandCopyToClipboardFenPosition, kCommandCopyToClipboardCcFenPosition,
                      kCommandCopyToClipboardUcciFenFromBeginning, kCommandPasteFenPosition})
    EXPECT_TRUE(menuCommandEnabled(*frame, command));
  cc::searchControl.programState = cc::StateComputerMove;
  ASSERT_TRUE(copyTextToClipboard(std::string(kStartFen) + " moves h2e2"));
  sendCommand(kCommandPasteFenPosition);
  EXPECT_EQ(cc::gamePly, 0);
  EXPECT_EQ(pasteGameFromClipboard(true, false), FenPasteResult::EngineBusy);
  EXPECT_EQ(pasteGameFromClipboard(false, true), FenPasteResult::SetupMode);
  sendCommand(kCommandCopyToClipboardFenPosition);
  EXPECT_EQ(clipboard(), kStartFen);
}

TEST_F(ClipboardCommands, APasteOfForeignTextLeavesTheGame) {
  ASSERT_TRUE(copyTextToClipboard(std::string(kStartFen) + " moves h2e2"));
  sendCommand(kCommandPasteFenPosition);
  ASSERT_EQ(cc::gamePly, 1);
  ASSERT_TRUE(copyTextToClipboard("Dear friend, moves a0a1"));
  EXPECT_EQ(pasteGameFromClipboard(false, false), FenPasteResult::BadPosition);
  EXPECT_EQ(cc::gamePly, 1);
  EXPECT_EQ(gameFenWithMoves(), std::string(kStartFen) + " moves h2e2");
}

// File, Paste, FEN position, with the text on the clipboard: every letter
// of the board takes the square the text gives it, a piece of a kind that
// is already full leaving its square empty, so the rest of its rank stays
// where it was written; a text that is no position says so, and the game
// stays as it was.
TEST_F(ClipboardCommands, APasteSetsEachPieceOnItsSquareOrSaysThereIsNoPosition) {
  const std::string refused = "Zor Van: The clipboard holds no FEN position this program can play.";
  const struct {
    const char* name;
    std::string text;
    std::string position;  // the FEN copied back; empty when refused
  } cases[] = {
      {"a second red king on f0", "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKKEHR w",
       "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAK1EHR w"},
      {"third and fourth red chariots", "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RRRAKAEHR b",
       "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RR1AKAEH1 b"},
      {"a sixth black pawn, then a cannon", "rheakaehr/9/1c7/p1p1p1p1p/9/pc7/P1P1P1P1P/1C5C1/9/RHEAKAEHR w",
       "rheakaehr/9/1c7/p1p1p1p1p/9/1c7/P1P1P1P1P/1C5C1/9/RHEAKAEHR w"},
      {"prose", "Dear friend, moves a0a1", ""},
      {"nine ranks", "rheakaehr/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w", ""},
      {"no kings", "rhea1aehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEA1AEHR w", ""},
      {"only blanks", " \r\n", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(copyTextToClipboard(std::string(kStartFen) + " moves h2e2"));
    sendCommand(kCommandPasteFenPosition);
    ASSERT_EQ(cc::gamePly, 1);
    const std::string before = gameFenWithMoves();

    ASSERT_TRUE(copyTextToClipboard(c.text));
    test::DialogsShown dialogs;
    sendCommand(kCommandPasteFenPosition);
    if (c.position.empty()) {
      EXPECT_EQ(dialogs.said, std::vector<std::string>{refused});
      EXPECT_EQ(gameFenWithMoves(), before);
      continue;
    }
    EXPECT_TRUE(dialogs.said.empty()) << dialogs.said.front();
    sendCommand(kCommandCopyToClipboardFenPosition);
    EXPECT_EQ(clipboard(), c.position);
    EXPECT_EQ(cc::gamePly, 0);
  }
}

}  // namespace
}  // namespace zm
