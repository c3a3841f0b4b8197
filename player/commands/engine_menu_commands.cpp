#include "player/commands/engine_menu_commands.h"

#include <sys/resource.h>

#include <cerrno>

#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/engine_options.h"
#include "cc_engine/game/game_files.h"
#include "cc_engine/game/game_flow_view.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/game/think.h"
#include "player/board/board_canvas.h"
#include "player/commands/new_game_commands.h"
#include "player/commands/take_back_and_replay_commands.h"
#include "player/controls/message_box.h"
#include "player/input/board_animation.h"
#include "player/main_window.h"
#include "player/services/stop_request.h"
#include "player/services/window_refresh.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "player/windows/think_window.h"

namespace zm {

int lowPriority = 0;
int hintHoldMs = 1000;

namespace {

// What a lowered priority means here: the scheduler's "nice" value.
constexpr int kLowNice = 10;

// The hint's piece slides to its target, stays a moment and slides back;
// the board keeps the game's position throughout.
class HintShow : public wxTimer {
 public:
  HintShow(BoardCanvas* canvas, cc::Move move, int piece) : canvas_(canvas), move_(move), piece_(piece) {}

  void start() {
    const cc::Square from = cc::moveFrom(move_), to = cc::moveTo(move_);
    slidePieceOnBoard(piece_, from, to, cc::gameView().board[to]);
    StartOnce(hintHoldMs);
  }

  void Notify() override {
    if (canvas_) {
      canvas_->finishAnimation();
      slidePieceOnBoard(piece_, cc::moveTo(move_), cc::moveFrom(move_), 0);
      refreshBoard();
    }
    delete this;
  }

 private:
  wxWeakRef<BoardCanvas> canvas_;
  cc::Move move_;
  int piece_;
};

}  // namespace

bool inSetupMode(const CMainWindow& frame) {
  return frame.boardCanvas() != nullptr && frame.boardCanvas()->style().setupMode;
}

void playNow(CMainWindow& frame) {
  if (inSetupMode(frame)) return;
  if (cc::searchView().state == cc::StateIdle) {
    clearThinkingOutput(frame.toolWindows());
    cc::autosaveCurrentGame();
    startComputerMove(cc::ThinkComputerMove, 0);
    cc::showPositionOnGameBoard();
    refreshBoard();
    refreshMoveWindows();
  } else if (cc::searchView().state == cc::StatePonder) {
    clearThinkingOutput(frame.toolWindows());
    requestStop(cc::StopPlayNow);
  }
}

void stopThinking() {
  // The analysis of a game ends as a whole, not only its current search.
  if (cc::searchView().state == cc::StateGameAnalysis && !stopPending()) cc::stopSearch(cc::StopNone);
  else cc::stopSearch();
}

void nextBestMove(CMainWindow& frame) {
  if (inSetupMode(frame) || frame.autoReplay().running) return;
  if (engineBusy()) {
    if (cc::searchView().state == cc::StatePonder || cc::searchView().state == cc::StateComputerMove ||
        cc::searchView().state == cc::StatePermanentAnalysis) {
      requestStop(cc::StopNextBest);
    }
    return;
  }
  // Nothing to take back: there is no move to replace.
  if (cc::gameView().ply <= 0) return;
  const cc::Move last = cc::gameView().record[cc::gameView().ply - 1].move;
  takeBackOne(frame);
  startComputerMove(cc::ThinkComputerMove, last);
}

void showHint(CMainWindow& frame) {
  if (inSetupMode(frame) || cc::searchView().state == cc::StateComputerMove) return;
  // The short search runs only while the engine is idle; under another
  // search (permanent analysis) no move is found.
  if (cc::searchView().ponderMove == 0 && !engineBusy()) {
    cc::thinkForHint();
    // Closed during the search: the game is saved and the frame goes.
    if (cc::searchView().stopReason == cc::StopExit || mainFrame() != &frame) return;
    if (cc::searchView().stopReason == cc::StopNewGame) {
      // The hint's search has no step after it: the new game asked for
      // meanwhile starts here, and the hint is no longer wanted.
      cc::cancelStop();
      beginNewGame(frame);
      return;
    }
  }
  const cc::Move move = cc::searchView().ponderMove;
  if (move == 0) {
    // The analysis of a game runs on, unasked.
    if (cc::searchView().state != cc::StateGameAnalysis) {
      messageBox(displayText(txtNoClue), kMainWindowTitle, wxOK, &frame);
    }
    return;
  }
  const int piece = cc::gameView().board[cc::moveFrom(move)];
  if (piece <= 0 || frame.boardCanvas() == nullptr) return;
  (new HintShow(frame.boardCanvas(), move, piece))->start();
}

void toggleNoComputer() {
  const bool computerPlays = cc::gameFlowView().computerPlaysRed || cc::gameFlowView().computerPlaysBlack;
  cc::changeEngineOptions([computerPlays](cc::EngineOptions& o) {
    o.computerPlaysRed = o.computerPlaysBlack = !computerPlays;
  });
}

void togglePermanentAnalysis(CMainWindow& frame) {
  cc::changeEngineOptions([](cc::EngineOptions& o) { o.permanentAnalysis = !o.permanentAnalysis; });
  frame.settings().engine.permanentAnalysis = cc::gameFlowView().permanentAnalysis;
  if (cc::gameFlowView().permanentAnalysis) {
    // Both would search on the user's time: pondering gives way.
    cc::changeEngineOptions([](cc::EngineOptions& o) { o.ponder = false; });
    frame.settings().engine.ponder = false;
    if (cc::searchView().state == cc::StatePonder) {
      requestStop(cc::StopPermanentAnalysisOn);
    } else if (cc::searchView().state == cc::StateIdle && !inSetupMode(frame)) {
      startComputerMove(cc::ThinkPermanentAnalysis, 0);
    }
  } else if (cc::searchView().state == cc::StatePermanentAnalysis) {
    if (!stopPending()) cc::stopSearch(cc::StopNone);
    else cc::stopSearch();
  }
}

void toggleComputedMoves(CMainWindow& frame) {
  FrameSettings& s = frame.settings();
  s.spyComputing = s.spyComputing ? 0 : 1;
  BoardCanvas* canvas = frame.boardCanvas();
  if (canvas == nullptr) return;
  if (s.spyComputing) {
    canvas->animateComputedMoves(true, cc::searchView().state, cc::searchView().ponderMove, cc::searchView().bestMove, cc::searchView().bestReply);
  } else {
    canvas->forgetArrows();
    canvas->showGame();
  }
}

void toggleIronPawn(CMainWindow& frame, int side) {
  BoardCanvas* canvas = frame.boardCanvas();
  if (canvas == nullptr) return;
  bool& flag = side == 0 ? canvas->scene().redIronPawn : canvas->scene().blackIronPawn;
  flag = !flag;
  canvas->relayout();
}

void setLowPriority(bool low) {
  setpriority(PRIO_PROCESS, 0, low ? kLowNice : 0);
  // Raising the priority again may be refused: show what the system gives.
  errno = 0;
  const int nice = getpriority(PRIO_PROCESS, 0);
  lowPriority = errno == 0 && nice > 0 ? -1 : 0;
}

}  // namespace zm
