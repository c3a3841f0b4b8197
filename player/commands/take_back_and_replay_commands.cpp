/*
 * Moves the game along its record by one move, to either end or to a typed move number, then
 * brings the windows up to date. The take-back and replay commands share one shape: leave in
 * set-up mode, hand a busy engine the matching stop reason and return, or else walk at once and
 * refresh. Going to a move has no stop reason, so it does nothing while the engine is busy.
 */
#include "player/commands/take_back_and_replay_commands.h"

#include <algorithm>
#include <string_view>

#include <wx/defs.h>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/position/ply_record.h"
#include "cc_engine/position/types.h"
#include "cc_engine/search/search_values.h"
#include "player/commands/engine_menu_commands.h"
#include "player/dialogs/input_dialog.h"
#include "player/dialogs/typed_number.h"
#include "player/main_window.h"
#include "player/services/stop_request.h"
#include "player/services/window_refresh.h"
#include "player/text/translated_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/thinking_text.h"

namespace zm {

void refreshAfterWalk() {
  refreshBoard();
  recogniseGameOpening();
  refreshMoveWindows();
}

void takeBackOne(CMainWindow& frame) {
  if (inSetupMode(frame) || cc::gameView().ply <= 0) return;
  if (engineBusy()) {
    requestStop(cc::StopTakeBack);
    return;
  }
  if (cc::takeBackOneMove()) {
    // As the engine's own move: the piece slides back to its end, then the
    // move sound, before anything else runs.
    const cc::Move m = cc::gameView().record[cc::gameView().ply].move;
    cc::host().animateEngineMove(cc::moveFrom(m), cc::moveTo(m), cc::gameView().board[cc::moveFrom(m)]);
  }
  refreshAfterWalk();
}

void takeBackAllMoves(CMainWindow& frame) {
  if (inSetupMode(frame)) return;
  if (engineBusy()) {
    requestStop(cc::StopTakeBackAll);
    return;
  }
  cc::takeBackToGameStart();
  refreshAfterWalk();
}

void replayOne(CMainWindow& frame) {
  if (inSetupMode(frame) || cc::gameView().ply >= cc::gameView().length) return;
  if (engineBusy()) {
    requestStop(cc::StopReplay);
    return;
  }
  if (cc::replayOneMove()) {
    // Replaying has already carried ply past the move, so its record is at ply - 1, while after a
    // take back it is at ply itself.
    const cc::Move m = cc::gameView().record[cc::gameView().ply - 1].move;
    cc::host().animateEngineMove(cc::moveTo(m), cc::moveFrom(m), cc::gameView().board[cc::moveTo(m)]);
  }
  refreshAfterWalk();
}

void replayAllMoves(CMainWindow& frame) {
  if (inSetupMode(frame)) return;
  if (engineBusy()) {
    requestStop(cc::StopReplayAll);
    return;
  }
  cc::replayToGameEnd();
  refreshAfterWalk();
}

int leadingNumber(std::string_view text) {
  return std::clamp(leadingInteger(text, std::string_view::npos), -cc::kGamePlies, cc::kGamePlies);
}

void goToMove(CMainWindow& frame, int moveNumber) {
  if (inSetupMode(frame) || engineBusy()) return;
  // A move number covers two plies, so 12 walks to ply 24. A negative number counts as 0, the
  // start of the game, and clamping before doubling keeps the product small.
  cc::walkGameTo(std::clamp(moveNumber, 0, cc::kGamePlies) * 2);
  refreshBoard();
  refreshMoveWindows();
}

void onGotoMove(CMainWindow& frame) {
  if (inSetupMode(frame) || engineBusy()) return;
  // Both tests hold together just for a game without moves; at ply 0 of 10 the dialog still opens,
  // since there are moves to replay.
  if (cc::gameView().ply <= 0 && cc::gameView().ply >= cc::gameView().length) return;
  CInputDialog dialog(&frame);
  dialog.prompt = tr(txtEnterMoveNumber);
  dialog.value.assign(1, '0');
  if (dialog.ShowModal() != wxID_OK) return;
  goToMove(frame, leadingNumber(dialog.value));
}

}  // namespace zm
