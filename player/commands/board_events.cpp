#include "player/commands/board_events.h"

#include <cstdio>
#include <memory>

#include <wx/menu.h>
#include <wx/msgdlg.h>

#include "cc_engine/game/engine_resources.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/position/score_record.h"
#include "player/board/board_canvas.h"
#include "player/clipboard/clipboard_text.h"
#include "player/clipboard/fen_exchange.h"
#include "player/commands/automatic_replay_commands.h"
#include "player/commands/command_table.h"
#include "player/commands/engine_menu_commands.h"
#include "player/commands/setup_actions.h"
#include "player/controls/message_box.h"
#include "player/controls/popup_position.h"
#include "player/input/board_input.h"
#include "player/input/move_road.h"
#include "player/main_window.h"
#include "player/services/stop_request.h"
#include "player/text/command_ids.h"
#include "player/text/display_text.h"
#include "player/text/language_menus.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

struct PopupEntry {
  int command;  // 0 for a separator
  const TranslatedText* text;
};

constexpr PopupEntry kSetupPopup[] = {
    {kCommandEndSetupPosition, &txtEndSetupPosition}, {0, nullptr},
    {kCommandSetupEmptyBoard, &txtEmptyChessboard}, {kCommandSetupRevertColors, &txtRevertColors},
    {kCommandSetupLeftRightSymmetry, &txtLeftRightSymmetry},
    {0, nullptr},
    {kCommandSetupAddRedPawn, &txtAddRedPawn}, {kCommandSetupAddRedAdviser, &txtAddRedAdviser},
    {kCommandSetupAddRedElephant, &txtAddRedElephant}, {kCommandSetupAddRedHorse, &txtAddRedHorse},
    {kCommandSetupAddRedCannon, &txtAddRedCannon}, {kCommandSetupAddRedChariot, &txtAddRedChariot},
    {0, nullptr},
    {kCommandSetupAddBlackPawn, &txtAddBlackPawn}, {kCommandSetupAddBlackAdviser, &txtAddBlackAdviser},
    {kCommandSetupAddBlackElephant, &txtAddBlackElephant}, {kCommandSetupAddBlackHorse, &txtAddBlackHorse},
    {kCommandSetupAddBlackCannon, &txtAddBlackCannon}, {kCommandSetupAddBlackChariot, &txtAddBlackChariot},
};

std::optional<BoardSquare> squareUnder(const BoardCanvas& canvas, const wxPoint& p) {
  return windowPointToSquare(canvas.geometry(), p.x, p.y);
}

// The dragged sprite's box is centred on the mouse.
PixelPoint spriteCornerAt(const BoardCanvas& canvas, const wxPoint& p) {
  const int half = canvas.geometry().cell / 2;
  return {p.x - half, p.y - half};
}

// The input of the board that installBoardInput bound last. The bindings own
// it, so it lives exactly as long as that board; the canvas tells whose it is.
struct InstalledInput {
  std::weak_ptr<BoardInput> input;
  const BoardCanvas* canvas = nullptr;
};
InstalledInput installedInput;

std::shared_ptr<BoardInput> inputOf(const CMainWindow& frame) {
  std::shared_ptr<BoardInput> input = installedInput.input.lock();
  if (input == nullptr || installedInput.canvas != frame.boardCanvas()) return nullptr;
  return input;
}

// A piece held in setup mode follows the mouse.
bool followInSetup(BoardCanvas& canvas, PixelPoint spriteCorner) {
  if (!canvas.scene().held) return false;
  HeldPiece held = *canvas.scene().held;
  held.spriteAt = spriteCorner;
  held.painted = false;
  canvas.setHeldPiece(held);
  return true;
}

void onDoubleClick(CMainWindow& frame, bool shift) {
  if (frame.settings().disableDoubleClick) return;
  if (shift) {
    // The evaluation set-up rebuilds tables a running search stands on.
    if (engineBusy()) return;
    const EvaluationReport report = staticEvaluationReport();
    messageBox(report.text, report.caption, wxOK, &frame);
    return;
  }
  if (!inSetupMode(frame)) runMenuCommand(frame, kCommandChessEngineConfiguration);
}

}  // namespace

void boardSelectionModeChanged(CMainWindow& frame, bool dragAndDrop) {
  if (const std::shared_ptr<BoardInput> input = inputOf(frame)) input->selectionModeChanged(dragAndDrop);
  if (BoardCanvas* canvas = frame.boardCanvas()) canvas->setHeldPiece(std::nullopt);
}

std::unique_ptr<wxMenu> boardPopupMenu(CMainWindow& frame) {
  auto menu = std::make_unique<wxMenu>();
  if (inSetupMode(frame)) {
    for (const PopupEntry& e : kSetupPopup) {
      if (e.command == 0) menu->AppendSeparator();
      else menu->Append(toWxId(e.command), displayText(*e.text));
    }
  } else {
    menu->Append(toWxId(kCommandSetupPosition), displayText(txtSetupPosition));
  }
  for (wxMenuItem* item : menu->GetMenuItems()) {
    if (!item->IsSeparator()) item->Enable(menuCommandEnabled(frame, toCommand(item->GetId())));
  }
  return menu;
}

EvaluationReport staticEvaluationReport() {
  cc::ScoreRecord record{};
  const std::int32_t eval = cc::evaluatePositionInFull(record);
  const cc::PositionView& position = cc::gameView().position;
  const bool black = position.sideToMove != 0;
  const std::int32_t material = black ? -position.pieceSquareScore : position.pieceSquareScore;
  char text[160];
  std::snprintf(text, sizeof text, "Material = %d\r\nEval = %d ( red= %d, black= %d )", material, eval,
                record.redSum, record.blackSum);
  return {black ? "Eval for black" : "Eval for red", text};
}

bool handleBoardKey(CMainWindow& frame, int keyCode) {
  switch (keyCode) {
    case WXK_SPACE:
      if (cc::searchView().state == cc::StatePermanentAnalysis) {
        requestStop(cc::StopPlayAnalysisMove);
      } else if (cc::searchView().state == cc::StatePonder) {
        playPredictedMove(liveMoveRoad());
      }
      // The computer thinks on its move: it plays what it has now.
      if (cc::searchView().state == cc::StateComputerMove) stopThinking();
      return true;
    case WXK_PAGEUP: runKeyCommand(frame, kCommandReplayAll); return true;
    case WXK_PAGEDOWN: runKeyCommand(frame, kCommandTakeBackAll); return true;
    case WXK_LEFT: runKeyCommand(frame, kCommandTakeBack1Move); return true;
    case WXK_RIGHT: runKeyCommand(frame, kCommandReplay1Move); return true;
    case 'H':
    case 'h': runKeyCommand(frame, kCommandHint); return true;
    case WXK_NUMPAD_ADD:
      frame.settings().replayDelay = fasterReplayDelay(frame.settings().replayDelay);
      return true;
    case WXK_NUMPAD_SUBTRACT:
      frame.settings().replayDelay = slowerReplayDelay(frame.settings().replayDelay);
      return true;
    case WXK_F5: runKeyCommand(frame, kCommandPlayOnTheCurrentPosition); return true;
    default: return false;
  }
}

void installBoardInput(CMainWindow& frame) {
  BoardCanvas* canvas = frame.boardCanvas();
  if (canvas == nullptr) return;
  // Owned by the bindings: it lives as long as the board.
  auto input = std::make_shared<BoardInput>(liveMoveRoad());
  CMainWindow* f = &frame;
  const auto dragAndDrop = [f] { return f->settings().moveSelection != 0; };

  installedInput = {input, canvas};

  canvas->Bind(wxEVT_LEFT_DOWN, [f, canvas, input, dragAndDrop](wxMouseEvent& e) {
    const wxPoint at = e.GetPosition();
    bool capture = false;
    if (inSetupMode(*f)) {
      // Pieces are composed, not played: any piece may be taken, and the
      // palette and the panel's buttons answer too.
      capture = setupPress(*f, {at.x, at.y}) && inSetupMode(*f) && canvas->scene().held.has_value();
    } else {
      capture = input->press(squareUnder(*canvas, at), spriteCornerAt(*canvas, at), dragAndDrop());
    }
    if (capture && !canvas->HasCapture()) canvas->CaptureMouse();
  });
  canvas->Bind(wxEVT_MOTION, [f, canvas, input](wxMouseEvent& e) {
    const PixelPoint corner = spriteCornerAt(*canvas, e.GetPosition());
    const bool followed = inSetupMode(*f) ? followInSetup(*canvas, corner) : input->motion(corner);
    if (!followed) e.Skip();
  });
  canvas->Bind(wxEVT_LEFT_UP, [f, canvas, input](wxMouseEvent& e) {
    if (canvas->HasCapture()) canvas->ReleaseMouse();
    if (inSetupMode(*f)) {
      setupRelease(*f, {e.GetX(), e.GetY()});
      return;
    }
    input->release(squareUnder(*canvas, e.GetPosition()));
  });
  canvas->Bind(wxEVT_MOUSE_CAPTURE_LOST, [canvas, input](wxMouseCaptureLostEvent&) {
    // Another window took the mouse: the piece goes back.
    input->cancel();
    canvas->setHeldPiece(std::nullopt);
  });
  canvas->Bind(wxEVT_LEFT_DCLICK, [f](wxMouseEvent& e) { onDoubleClick(*f, e.ShiftDown()); });
  canvas->Bind(wxEVT_RIGHT_DOWN, [f, canvas](wxMouseEvent& e) {
    const wxPoint clicked = canvas->ClientToScreen(e.GetPosition());
    if (e.ControlDown()) {
      // The snapshot, never the board a search works on: safe at any time.
      // During a search the box's loop holds it until the user answers, as
      // the clocks' Set time does; nothing in it touches the search.
      const std::string fen = shownPositionFen(e.ShiftDown(), cc::FenLetters);
      copyTextToClipboard(fen);
      messageBox(wxString::FromUTF8(fen), "board", wxOK, f);
    }
    // Shown in every state: each item is enabled as the menu bar's own, so
    // a command that would change what a running search stands on is greyed.
    // Centred on where the user clicked, even when the box above moved the
    // mouse away.
    const std::unique_ptr<wxMenu> menu = boardPopupMenu(*f);
    const wxPoint corner = centredPopupCorner(clicked, popupMenuSize(*menu));
    canvas->PopupMenu(menu.get(), canvas->ScreenToClient(corner));
  });
  frame.Bind(wxEVT_CHAR_HOOK, [f](wxKeyEvent& e) {
    if (!handleBoardKey(*f, e.GetKeyCode())) e.Skip();
  });
}

}  // namespace zm
