#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/game_flow_steps.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/search/engine_state.h"

namespace cc {

void finishPonder() {
  // Whatever ended the search, the predicted move was never played: it goes
  // first, so that no path leaves it on the board or in a saved game.
  flow::restoreRecords();
  if (gamePly > gameLength) takeBackMove();
  refreshGameBoard();

  const StopReason reason = searchControl.stopReason;
  switch (reason) {
    case StopNone: searchControl.programState = StateIdle; break;
    case StopNextBest:
      searchControl.programState = StateIdle;
      host().runStoppedCommand(reason);
      break;
    case StopUserMove:
      if (flow::playUserMove(userMove)) think(ThinkComputerMove, 0);
      break;
    case StopNewGame: flow::startNewGame(); break;
    case StopPlayNow: {
      // The engine plays the user's side at once; the engine's last move is
      // shown again first.
      if (gamePly > 0) {
        const Move last = gameRecord[gamePly - 1].move;
        host().animateEngineMove(moveTo(last), moveFrom(last), board[moveTo(last)]);
      }
      flow::refreshAll();
      think(ThinkComputerMove, 0);
      searchControl.programState = StateIdle;
      break;
    }
    case StopLoadDatabaseGame:
    case StopSaveGame:
      becomeIdle();
      host().runStoppedCommand(reason);
      break;
    case StopLoadGame:
      searchControl.programState = StateIdle;
      host().runStoppedCommand(reason);
      break;
    case StopTakeBack:
    case StopTakeBackAll:
      // The predicted move is gone already; one more is the engine's.
      flow::walkAsAsked(reason);
      break;
    default:
      // Permanent analysis switched on while pondering: the step after the
      // engine's move starts it.
      break;
  }
}

}  // namespace cc
