#include "cc_engine/game/move_commands.h"

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/records/game_walk/board_transforms.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/new_game.h"
#include "cc_engine/records/text_games/read_move.h"
#include "cc_engine/search/ponder.h"

namespace cc {

bool userMoveAllowed(Move move) { return validateUserMove(move, gameSideToMove, gameBoard) != 0; }

bool sideToMoveInCheck() { return inCheck(sideToMove) != 0; }

bool positionArraysAgree() { return checkBoard() != 0; }

bool recordUserMove(Move move) {
  if (!recordGameMove(move)) return false;
  refreshGameBoard();
  // The reply the engine expected belonged to the position before the move.
  ponderMove = 0;
  return true;
}

void takePonderHit() { ponderHit(); }

bool playPastedMove(Move move) { return playReadMove(move); }

// A walk asked for drops the move the engine pondered on, even when there is
// nothing to walk: the game it was chosen for is left.
bool takeBackOneMove() {
  ponderMove = 0;
  return takeBackMove() != 0;
}

void takeBackToGameStart() {
  ponderMove = 0;
  takeBackAll();
}

bool replayOneMove() {
  ponderMove = 0;
  return replayMove() != 0;
}

void walkGameTo(std::int32_t ply) {
  takeBackAll();
  for (std::int32_t i = 0; i < ply && replayMove() != 0; ++i) {
  }
}

void replayToGameEnd() {
  ponderMove = 0;
  while (replayMove() != 0) {
  }
}

void replayGameUpTo(std::int32_t ply) {
  while (gamePly < ply && replayMove() != 0) {
  }
}

void startNewGame() { newGame(1); }

void mirrorGameLeftRight() { mirrorPosition(); }

void exchangeGameColours() { revertColors(); }

void showPositionOnGameBoard() { refreshGameBoard(); }

}  // namespace cc
