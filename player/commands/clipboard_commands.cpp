#include "player/commands/clipboard_commands.h"

#include <array>

#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "cc_engine/game/search_view.h"
#include "player/board/board_canvas.h"
#include "player/clipboard/board_and_moves_copy.h"
#include "player/clipboard/clipboard_text.h"
#include "player/commands/command_table.h"
#include "player/controls/message_box.h"
#include "player/main_window.h"
#include "player/services/game_over.h"
#include "player/services/window_refresh.h"
#include "player/text/command_ids.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/thinking_text.h"

namespace zm {

namespace {

// Shift turns a position copy into its mirror image; read as the command runs.
bool shiftHeld() { return wxGetKeyState(WXK_SHIFT); }

bool setupModeOn(const CMainWindow& frame) {
  return frame.boardCanvas() != nullptr && frame.boardCanvas()->style().setupMode;
}

void copyFen(CMainWindow&) { copyShownPosition(cc::FenLetters, shiftHeld()); }
void copyCcFen(CMainWindow&) { copyShownPosition(cc::CcLetters, shiftHeld()); }
// While composing, the game in progress, as the move list shows it: its moves
// do not lead to the composed position.
void copyFenWithMoves(CMainWindow& frame) {
  std::string text;
  frame.setupSession().withGameOnBoard([&text] { text = gameFenWithMoves(); });
  copyTextToClipboard(text);
}
// A paste that finds nothing to set up says so: the board would otherwise
// stay as it was without a word.
void pasteFen(CMainWindow& frame) {
  const FenPasteResult result = pasteGameFromClipboard(cc::searchView().state != cc::StateIdle, setupModeOn(frame));
  if (result == FenPasteResult::NoText || result == FenPasteResult::BadPosition)
    messageBox(displayText(txtPasteNoFenPosition), kMessageCaption, wxOK | wxICON_EXCLAMATION, &frame);
}

void copyBoard(CMainWindow& frame) {
  if (frame.boardCanvas() != nullptr) copyBoardToClipboard(*frame.boardCanvas());
}
void copyMoveList(CMainWindow&) { copyMoveListToClipboard(); }

constexpr std::array kRows = {
    MenuCommand{kCommandCopyToClipboardChessboard, &copyBoard},
    MenuCommand{kCommandCopyToClipboardMoveList, &copyMoveList},
    MenuCommand{kCommandCopyToClipboardFenPosition, &copyFen},
    MenuCommand{kCommandCopyToClipboardCcFenPosition, &copyCcFen},
    MenuCommand{kCommandCopyToClipboardUcciFenFromBeginning, &copyFenWithMoves},
    MenuCommand{kCommandPasteFenPosition, &pasteFen},
};

}  // namespace

void copyShownPosition(cc::LetterSet letters, bool mirror) {
  copyTextToClipboard(shownPositionFen(mirror, letters));
}

void copyGameWithMoves() { copyTextToClipboard(gameFenWithMoves()); }

FenPasteResult pasteGameFromClipboard(bool engineBusy, bool setupMode) {
  // A paste never turns the position over under a running search, nor under
  // a board the user is arranging.
  if (const FenPasteResult refused = fenPasteRefusal(engineBusy, setupMode);
      refused != FenPasteResult::Pasted)
    return refused;
  const std::optional<std::string> text = pasteTextFromClipboard();
  if (!text) return FenPasteResult::NoText;
  const FenPasteResult result = pasteFenText(*text);
  if (result != FenPasteResult::Pasted) return result;
  refreshBoard();
  refreshMoveWindows();
  refreshThinkWindowAndOpening();
  return result;
}

MenuCommandTable clipboardCommands() { return kRows; }

}  // namespace zm
