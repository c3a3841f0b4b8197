#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_flow.h"
#include "cc_engine/game/game_flow_hook.h"
#include "cc_engine/game/game_flow_options.h"
#include "cc_engine/game/game_flow_steps.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/think_steps.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/root_search.h"

namespace cc {

namespace {

// The user's move, or the analysis's best move, is played; the analysis goes
// on, or the engine answers when it plays a side.
void playAndGoOn(Move move) {
  if (!flow::playUserMove(move)) return;
  const bool computerPlays = gameFlowOptions.computerPlaysRed || gameFlowOptions.computerPlaysBlack;
  think(computerPlays ? ThinkComputerMove : ThinkPermanentAnalysis, 0);
}

}  // namespace

void finishPermanentAnalysis() {
  // The analysed position keeps what the analysis found.
  if (gamePly >= 0 && gamePly < kGamePlies) {
    gameRecordBackup[gamePly].score = lastSearchScore;
    gameRecordBackup[gamePly].depth = static_cast<std::uint16_t>(iterationDepth);
  }
  // The search wrote its plies over the game's stored continuation.
  flow::restoreRecords();

  const StopReason reason = searchControl.stopReason;
  switch (reason) {
    case StopNewGame:
      flow::startNewGame();
      think(ThinkPermanentAnalysis, 0);
      break;
    case StopLoadGame:
    case StopLoadDatabaseGame:
      if (reason == StopLoadGame) searchControl.programState = StateIdle;
      else becomeIdle();
      host().runStoppedCommand(reason);
      think(ThinkPermanentAnalysis, 0);
      break;
    case StopTakeBack:
    case StopTakeBackAll:
    case StopReplay:
    case StopReplayAll:
      flow::walkAsAsked(reason);
      think(ThinkPermanentAnalysis, 0);
      break;
    case StopSaveGame:
      flow::saveAsAsked();
      think(ThinkPermanentAnalysis, 0);
      break;
    case StopPlayNow: playAndGoOn(userMove); break;
    case StopPlayAnalysisMove: playAndGoOn(lastLineMove); break;
    default:
      // Stopped with no request, or by a command that has no place here.
      flow::refreshAll();
      gameFlowOptions.permanentAnalysis = 0;
      becomeIdle();
      break;
  }
}

}  // namespace cc
