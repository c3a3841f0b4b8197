#include "player/setup/setup_session.h"

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/position_key.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/position/keys/search_state.h"

namespace zm {

namespace {

// The game record starts at the position on the board.
void detachPositionFromGame() {
  cc::gamePly = cc::gameLength = 0;
  cc::searchPly = 0;
  cc::plyRecordBase = cc::gameRecord;
  cc::gameStartSide = cc::sideToMove;
  cc::ponderMove = 0;
}

}  // namespace

void SetupSession::begin(std::uint32_t& moveSelection) {
  if (active_) return;
  kept_.emplace();
  active_ = true;
  savedMoveSelection_ = moveSelection;
  moveSelection = 1;  // pieces are dragged on and off the board
  detachPositionFromGame();
  afterSetupEdit();
}

void SetupSession::cancel(std::uint32_t& moveSelection) {
  if (!active_) return;
  if (kept_) kept_->restore();
  kept_.reset();
  cc::refreshGameBoard();
  active_ = false;
  moveSelection = savedMoveSelection_;
}

void SetupSession::keepComposing(std::uint32_t& moveSelection) {
  if (active_) moveSelection = savedMoveSelection_;
}

SetupVerdict SetupSession::finish(cc::Side side, std::uint32_t& moveSelection) {
  if (!active_) return SetupVerdict::BadBoard;
  const SetupVerdict verdict = judgeSetupPosition(side);
  if (verdict != SetupVerdict::Playable) return verdict;
  active_ = false;
  kept_.reset();
  moveSelection = savedMoveSelection_;

  cc::gameStartSide = cc::sideToMove = cc::gameSideToMove = side;
  detachPositionFromGame();
  cc::quietMoveCount = 0;
  cc::recountPieces();
  cc::computePositionKey();
  cc::pieceSquareScore = cc::computePieceSquareScore();
  cc::refreshGameBoard();
  // Nothing of the game that was replaced belongs to the new one.
  cc::initMoveComments();
  cc::currentOpening = 0;
  cc::gameClock.reset();
  return verdict;
}

}  // namespace zm
