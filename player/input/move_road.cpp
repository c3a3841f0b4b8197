#include "player/input/move_road.h"

#include "cc_engine/game/engine_commands.h"
#include "cc_engine/game/game_flow_view.h"
#include "cc_engine/game/game_record_commands.h"
#include "cc_engine/game/game_view.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/game/think.h"
#include "cc_engine/records/game_info/move_comment_type.h"
#include "player/services/stop_request.h"

namespace zm {

namespace {

MoveOutcome refuse(MoveRoad& road) {
  road.repaint();
  road.playSound(cc::Sound::IllegalMove);
  return MoveOutcome::Illegal;
}

// The engine is idle: the move becomes the game's next one.
MoveOutcome playOnTheBoard(MoveRoad& road, cc::Move move) {
  const bool sameAsStored = cc::gameView().ply >= 0 && cc::gameView().ply < cc::gameView().length &&
                            cc::gameView().record[cc::gameView().ply].move == move;
  if (!road.playMove(move)) return refuse(road);
  cc::clearMoveComment(cc::gameView().ply);
  // Replaying the stored continuation keeps the rest of the game.
  if (!sameAsStored || cc::gameView().length < cc::gameView().ply) cc::endGameAtCurrentPly();

  road.repaint();
  road.playSound(cc::sideToMoveInCheck() ? cc::Sound::Check : cc::Sound::MovePlayed);
  road.refreshMoveWindows();
  road.recogniseOpening();
  road.switchClock(cc::gameView().sideToMove);

  const bool computerAnswers = cc::gameView().sideToMove == 0 ? cc::gameFlowView().computerPlaysRed : cc::gameFlowView().computerPlaysBlack;
  if (computerAnswers) {
    road.clearThinkingOutput();
    road.autosave();
    road.startComputerMove();
  }
  return MoveOutcome::Played;
}

// A ponder search or the permanent analysis runs: it plays the move once it
// has unwound.
MoveOutcome handToSearch(MoveRoad& road, cc::Move move, cc::StopReason reason) {
  if (!requestStop(reason)) return MoveOutcome::Ignored;
  cc::handUserMove(move);
  road.switchClock(cc::gameView().sideToMove ^ 1);
  road.repaint();
  return MoveOutcome::HandedToSearch;
}

}  // namespace

MoveOutcome submitUserMove(MoveRoad& road, cc::Move move) {
  const cc::ProgramState state = cc::searchView().state;
  if (state != cc::StateIdle && state != cc::StatePonder && state != cc::StatePermanentAnalysis) {
    road.repaint();
    return MoveOutcome::Ignored;
  }
  // Checked in every state: recording the move alone would take any move
  // that leaves the king safe, and a search would play it for the user.
  if (!road.checkMove(move)) return refuse(road);
  if (state == cc::StateIdle) return playOnTheBoard(road, move);
  if (state == cc::StatePonder) {
    if (move == cc::searchView().ponderMove && playPredictedMove(road)) return MoveOutcome::HandedToSearch;
    return handToSearch(road, move, cc::StopUserMove);
  }
  return handToSearch(road, move, cc::StopPlayNow);
}

bool playPredictedMove(MoveRoad& road) {
  if (cc::searchView().state != cc::StatePonder || cc::searchView().ponderMove == 0 || stopPending()) return false;
  road.ponderHit();
  road.repaint();
  // The working board already holds the predicted move.
  if (cc::sideToMoveInCheck()) road.playSound(cc::Sound::Check);
  road.recogniseOpening();
  return true;
}

}  // namespace zm
