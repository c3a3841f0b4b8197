/*
 * Carries a setup from start to end: beginSetup opens the frame's session, menu edits and the
 * mouse change the composed board, and finishSetup or cancelSetup closes it. Board edits end in
 * showSetupBoard, which fetches the pieces still to be added before the canvas shows the position.
 * The editing functions test canEditSetup themselves, so a call outside setup mode or during a
 * search changes nothing. A mouse press is resolved by setupTargetAt, which only reads, and a
 * piece then stays in the canvas scene's hand until setupRelease.
 */
#include "player/commands/setup_actions.h"

#include <wx/msgdlg.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/game/set_up.h"
#include "player/board/board_canvas.h"
#include "player/commands/appearance_commands.h"
#include "player/commands/board_events.h"
#include "player/commands/new_game_commands.h"
#include "player/controls/message_box.h"
#include "player/dialogs/end_setup_dialog.h"
#include "player/main_window.h"
#include "player/services/game_over.h"
#include "player/services/window_refresh.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

// Playable gives an empty text; finishSetup asks only once it has ruled that verdict out.
wxString refusalText(SetupVerdict verdict) {
  switch (verdict) {
    case SetupVerdict::BadBoard: return displayText(txtKingOutsidePalace);
    case SetupVerdict::WaitingSideInCheck: return displayText(txtWaitingSideInCheck);
    case SetupVerdict::Playable: break;
  }
  return {};
}

// Setup mode begins and ends with an empty hand: a move begun with the mouse
// before it, or a piece held in it, is abandoned.
void dropHeldPiece(CMainWindow& frame) { boardSelectionModeChanged(frame, frame.settings().moveSelection != 0); }

// A setup that ended or was cancelled: the board without the palette and the
// windows that show the game.
void afterSetupMode(CMainWindow& frame) {
  dropHeldPiece(frame);
  relayoutGrowingBoard(frame);  // the tool windows put aside come back
  if (BoardCanvas* canvas = frame.boardCanvas()) canvas->showGame();
  refreshMoveWindows();
  refreshTarget(RefreshTarget::Clocks);
  refreshTarget(RefreshTarget::GameStatus);
  cc::host().updateToolbars();
}

// Red kinds use the slot of their type and black ones lie 7 further on: type 3 is slot 3 for red
// and 10 for black.
int kindSlot(int type, bool black) { return type + (black ? 7 : 0); }

}  // namespace

bool canEditSetup(const CMainWindow& frame) { return frame.setupMode() && cc::searchView().state == cc::StateIdle; }

bool canBeginSetup(const CMainWindow& frame) { return !frame.setupMode() && cc::searchView().state == cc::StateIdle; }

void showSetupBoard(CMainWindow& frame) {
  BoardCanvas* canvas = frame.boardCanvas();
  if (canvas == nullptr) return;
  canvas->scene().piecesToAdd = piecesToAdd();
  canvas->showGame();
}

void beginSetup(CMainWindow& frame) {
  if (!canBeginSetup(frame)) return;
  frame.setupSession().begin(frame.settings().moveSelection);
  // Comes after the session's begin, which is handed the moveSelection setting: dropHeldPiece
  // reads that setting and tells the board the mode now in force.
  dropHeldPiece(frame);
  relayoutGrowingBoard(frame);  // the board grows the palette
  showSetupBoard(frame);
  refreshMoveWindows();
  cc::host().updateToolbars();
}

void cancelSetup(CMainWindow& frame) {
  if (!canEditSetup(frame)) return;
  frame.setupSession().cancel(frame.settings().moveSelection);
  afterSetupMode(frame);
}

void endSetupWithDialog(CMainWindow& frame) {
  if (!canEditSetup(frame)) return;
  // Empties the hand before the modal dialog opens, so that no piece stays picked up while the
  // question is on screen.
  dropHeldPiece(frame);
  CEndSetupDlg dialog(&frame);
  std::optional<cc::Side> side;
  // Any answer but OK leaves the side empty, which finishSetup takes as a wish to go on composing.
  if (dialog.ShowModal() == wxID_OK) side = dialog.redToMove != 0 ? cc::Red : cc::Black;
  finishSetup(frame, side);
}

bool finishSetup(CMainWindow& frame, std::optional<cc::Side> side) {
  if (!canEditSetup(frame)) return false;
  SetupSession& session = frame.setupSession();
  // Without a side the position is not judged at all; the session goes on composing and false says
  // that setup mode still stands.
  if (!side) {
    session.keepComposing(frame.settings().moveSelection);
    dropHeldPiece(frame);
    return false;
  }
  const SetupVerdict verdict = session.finish(*side, frame.settings().moveSelection);
  if (verdict != SetupVerdict::Playable) {
    // The board is shown again before the message, so the user has the refused position in view
    // while reading why.
    showSetupBoard(frame);
    messageBox(refusalText(verdict), kMessageCaption, wxOK | wxICON_EXCLAMATION, &frame);
    return false;
  }
  afterSetupMode(frame);
  return true;
}

void emptySetupBoardCommand(CMainWindow& frame) {
  if (!canEditSetup(frame)) return;
  emptySetupBoard();
  showSetupBoard(frame);
}

void revertSetupColors(CMainWindow& frame) {
  if (!canEditSetup(frame)) return;
  // The order matters: the engine changes the position, afterSetupEdit follows it up, and only
  // then is the palette worked out and shown. mirrorSetupBoard does the same.
  cc::exchangeComposedColours();
  afterSetupEdit();
  showSetupBoard(frame);
}

void mirrorSetupBoard(CMainWindow& frame) {
  if (!canEditSetup(frame)) return;
  cc::mirrorComposedPosition();
  afterSetupEdit();
  showSetupBoard(frame);
}

bool canAddSetupPiece(const CMainWindow& frame, SetupKind kind) {
  // Two things can run out: a free slot for another piece of this kind and a square to put it on.
  // Either one missing greys the command.
  return canEditSetup(frame) && freeSlotOf(kind).has_value() && setupSquareFor(kind).has_value();
}

void addSetupPieceCommand(CMainWindow& frame, SetupKind kind) {
  if (!canEditSetup(frame)) return;
  // When no piece could be added the board is left as it is, without a redraw.
  if (addSetupPiece(kind)) showSetupBoard(frame);
}

// Tries the buttons first, then the palette, then the board, so a button wins over whatever lies
// beneath it. Outside setup mode, or over nothing, both members stay empty.
SetupTarget setupTargetAt(const BoardGeometry& g, const BoardScene& scene, PixelPoint p) {
  SetupTarget target;
  if (!g.setupMode) return target;
  if (const auto button = setupButtonAt(g, p)) {
    target.button = button;
    return target;
  }
  // Top left corner of a sprite centred on the point: with a cell of 60, a press at (200, 130)
  // gives (170, 100).
  const PixelPoint sprite{p.x - g.cell / 2, p.y - g.cell / 2};
  if (const auto hit = paletteAt(g, p)) {
    // Palette rows count down from the chariot: row 0 is the chariot, row 2 the type numbered two
    // lower.
    const int type = cc::ptype::Chariot - hit->row;
    const int piece = scene.piecesToAdd[static_cast<std::size_t>(kindSlot(type, hit->black))];
    // A zero slot has no piece to offer, so the target stays empty. The missing square marks a
    // piece taken from the palette, which setupRelease passes on as an empty origin.
    if (piece != 0) target.piece = HeldPiece{piece, std::nullopt, sprite};
    return target;
  }
  if (const auto square = windowPointToSquare(g, p.x, p.y)) {
    if (const int piece = scene.pieceAt(square->file, square->rank); piece != 0) {
      target.piece = HeldPiece{piece, *square, sprite};
    }
  }
  return target;
}

bool setupPress(CMainWindow& frame, PixelPoint p) {
  BoardCanvas* canvas = frame.boardCanvas();
  if (canvas == nullptr || !canEditSetup(frame)) return false;
  const SetupTarget target = setupTargetAt(canvas->geometry(), canvas->scene(), p);
  // A button's command runs to its end here, dialogs included, and the press counts as taken even
  // if the user cancels.
  if (target.button) {
    switch (*target.button) {
      case SetupButton::EndSetup: endSetupWithDialog(frame); break;
      case SetupButton::CancelSetup: cancelSetup(frame); break;
      case SetupButton::EmptyBoard: emptySetupBoardCommand(frame); break;
    }
    return true;
  }
  if (!target.piece) return false;
  canvas->setHeldPiece(target.piece);
  return true;
}

bool setupRelease(CMainWindow& frame, PixelPoint p) {
  BoardCanvas* canvas = frame.boardCanvas();
  if (canvas == nullptr || !canvas->scene().held) return false;
  // Copied out first, because the next step empties the hand it is read from.
  const HeldPiece held = *canvas->scene().held;
  canvas->setHeldPiece(std::nullopt);
  // The piece has been let go, hence true, but the position must not change once editing is no
  // longer allowed.
  if (!canEditSetup(frame)) return true;
  const auto square = windowPointToSquare(canvas->geometry(), p.x, p.y);
  // An empty `from` means the palette and an empty `to` means off the board. Square to square is a
  // move, palette to square an addition, and square to nowhere a removal.
  std::optional<cc::Square> from, to;
  if (held.from) from = cc::squareAt(held.from->file, held.from->rank);
  if (square) to = cc::squareAt(square->file, square->rank);
  dropSetupPiece(held.piece, from, to);
  if (!square) cc::playSound(cc::Sound::IllegalMove);
  showSetupBoard(frame);
  return true;
}

bool startHandicapGame(CMainWindow& frame, std::uint32_t kind) {
  // A new game in the middle of a setup would leave the setup without its game.
  if (frame.setupMode() || cc::searchView().state == cc::StateGameAnalysis) return false;
  // The kind travels with the request and is not set beforehand, so a refusal leaves the present
  // handicap alone.
  if (!startNewGame(frame, kind)) return false;
  // As after the New game command: the title and menu follow once the menu
  // that sent the command is done.
  frame.setTitleAndMenuAfterCommand();
  return true;
}

}  // namespace zm
