#include "cc_engine/game/move_commands.h"

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/records/board_transforms.h"
#include "cc_engine/records/game_walk.h"
#include "cc_engine/records/new_game.h"
#include "cc_engine/records/read_move.h"
#include "cc_engine/search/ponder.h"

namespace cc {

bool userMoveAllowed(Move move) { return validateUserMove(move, gameSideToMove, gameBoard) != 0; }

bool sideToMoveInCheck() { return inCheck(sideToMove) != 0; }

bool positionArraysAgree() { return checkBoard() != 0; }

bool recordUserMove(Move move) {
  if (!recordGameMove(move)) return false;
  refreshGameBoard();
  return true;
}

void takePonderHit() { ponderHit(); }

bool playPastedMove(Move move) { return playReadMove(move); }

bool takeBackOneMove() { return takeBackMove() != 0; }

void takeBackToGameStart() { takeBackAll(); }

bool replayOneMove() { return replayMove() != 0; }

void walkGameTo(std::int32_t ply) {
  takeBackAll();
  for (std::int32_t i = 0; i < ply && replayMove() != 0; ++i) {
  }
}

void replayToGameEnd() {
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
