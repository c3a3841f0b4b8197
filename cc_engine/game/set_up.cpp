#include "cc_engine/game/set_up.h"

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/position_key.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_info/move_comments.h"
#include "cc_engine/search/game_clock.h"

namespace cc {

void detachPositionFromGame() {
  gamePly = gameLength = 0;
  searchPly = 0;
  plyRecordBase = gameRecord;
  gameStartSide = sideToMove;
  ponderMove = 0;
}

void startGameFromBoard(Side side) {
  gameStartSide = sideToMove = gameSideToMove = side;
  detachPositionFromGame();
  quietMoveCount = 0;
  recountPieces();
  computePositionKey();
  pieceSquareScore = computePieceSquareScore();
  refreshGameBoard();
  // Nothing of the game that was replaced belongs to the new one.
  initMoveComments();
  currentOpening = 0;
  gameClock.reset();
}

}  // namespace cc
