/*
 * Carries the outcome of a search, or a command that had to wait for one, into the game. Once
 * enableGameFlow has installed the flow object, think hands it book moves, finished searches and
 * the save at exit, and finishSearch picks the step by the state the search ended in. A played
 * move is recorded first, then gameLength follows gamePly, the game board is refreshed, and only
 * then are the windows redrawn from it. The position, records and searchControl are globals shared
 * with the search, so the game is changed only when no search is using them.
 */
#include "cc_engine/game/game_flow.h"

#include <cstring>

#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/game_flow_steps.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/game_walk/openings.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"

namespace cc {

namespace flow {

void refreshMoveWindows() {
  host().refresh(Refresh::MoveList);
  host().refresh(Refresh::Comments);
}

void refreshAll() {
  host().refresh(Refresh::Board);
  refreshMoveWindows();
}

// The size is the backup's, so just the game's own kGamePlies records are put back and any search
// records beyond them stay.
void restoreRecords() { std::memcpy(gameRecord, gameRecordBackup, sizeof gameRecordBackup); }

bool playUserMove(Move move) {
  // Cleared before the move is tried, so it is spent whether or not it fits the position.
  userMove = 0;
  if (!recordGameMove(move)) {
    host().refresh(Refresh::Board);
    refreshMoveWindows();
    searchControl.programState = StateIdle;
    return false;
  }
  // The new move ends the stored game: with 10 moves played and 14 stored, both counts become 11
  // and the old continuation is dropped.
  gameLength = gamePly;
  refreshGameBoard();
  host().refresh(Refresh::Board);
  refreshMoveWindows();
  if (inCheck(sideToMove)) playSound(Sound::Check);
  return true;
}

void startNewGame() {
  newGame(1);
  searchPly = 0;
  refreshAll();
  becomeIdle();
}

void walkAsAsked(std::uint32_t reason) {
  switch (reason) {
    case StopTakeBack: takeBackMove(); break;
    case StopTakeBackAll: takeBackAll(); break;
    case StopReplay: replayMove(); break;
    case StopReplayAll:
      while (replayMove()) {
      }
      break;
    default: break;
  }
  refreshGameBoard();
  refreshAll();
  becomeIdle();
}

void saveAsAsked() {
  // The host's save command comes last, so it runs with the engine already idle and the move taken
  // back.
  searchControl.programState = StateIdle;
  takeBackMove();
  becomeIdle();
  host().runStoppedCommand(StopSaveGame);
}

}  // namespace flow

namespace {

class RecordsGameFlow final : public GameFlow {
 public:
  void playBookMove(Move move) override;
  void finishSearch(ProgramState state, std::uint32_t learningAllowed) override;
  void saveBeforeExit(ProgramState state) override;
};

void RecordsGameFlow::playBookMove(Move move) {
  // Taken before recordGameMove advances gamePly, so it names the move's own entry: at ply 6 that
  // is gameRecord[6], and gamePly is 7 afterwards.
  PlyRecord& record = gameRecord[gamePly];
  if (!recordGameMove(move)) {
    becomeIdle();
    return;
  }
  gameLength = gamePly;
  record.byEngine = 1;
  record.byBook = 1;
  refreshGameBoard();
  // The move is already made, so the piece is found on its target square.
  host().animateEngineMove(moveTo(move), moveFrom(move), board[moveTo(move)]);
  flow::refreshAll();
  ponderMove = 0;
  if (gameFlowOptions.saveOnEachMove) autosaveGame();
  searchControl.programState = StateIdle;
  gameClock.switchSide(static_cast<int>(sideToMove));
  // 0 means no opening was recognised, and the one found earlier is kept.
  if (const std::uint16_t opening = identifyOpening(gameBoard)) currentOpening = opening;
  host().refresh(Refresh::Thinking);
}

void RecordsGameFlow::finishSearch(ProgramState state, std::uint32_t learningAllowed) {
  switch (state) {
    case StateComputerMove:
    case StateGameAnalysis: finishComputerMove(learningAllowed); break;
    case StatePonder: finishPonder(); break;
    case StatePermanentAnalysis: finishPermanentAnalysis(); break;
    default: becomeIdle(); break;
  }
}

void RecordsGameFlow::saveBeforeExit(ProgramState state) {
  // The search wrote over the stored continuation; a ponder search had the
  // predicted move on top of the game, which the user never played.
  if (state != StateIdle) flow::restoreRecords();
  // With gameLength 20 and gamePly 21, a ponder search goes back to 20; in any other state the
  // move stays and gameLength becomes 21 below.
  if (state == StatePonder && gamePly > gameLength) takeBackMove();
  // After a ponder hit the predicted move is the user's.
  if (gamePly > gameLength) gameLength = gamePly;
  autosaveGame();
}

// Has static lifetime because the hook keeps a bare pointer and does not own it.
RecordsGameFlow recordsGameFlow;

}  // namespace

void enableGameFlow() { installGameFlow(&recordsGameFlow); }
void disableGameFlow() { installGameFlow(nullptr); }

// While a search runs, only the reason and the abort flag are set; the position under the search
// is left alone until it has unwound.
void requestNewGame() {
  if (searchControl.programState != StateIdle) {
    searchControl.stopReason = StopNewGame;
    searchControl.abortFlag = 1;
    return;
  }
  // The polls come at their usual pace again, and what the next search or
  // a set-up writes into the records starts at the new game's ply.
  searchControl.nodePollStep = kDefaultNodePollStep;
  newGame(1);
  flow::refreshAll();
  searchPly = 0;
}

}  // namespace cc
