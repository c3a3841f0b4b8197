#include "cc_engine/position/board.h"
#include "cc_engine/position/check_detectors.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/records/game_info/current_opening.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/game_walk/openings.h"

namespace cc {

int takeBackMove() {
  if (gamePly <= 0) return 0;
  --gamePly;
  restPlyCursorOnGame();
  // One ply made on top of the game's new ply: the move taken back.
  searchPly = 1;
  unmakeMove();
  ponderMove = 0;
  refreshGameBoard();
  return 1;
}

void takeBackAll() {
  while (takeBackMove()) {
  }
}

int replayMove() {
  const int k = gamePly;
  if (k < 0 || k >= gameLength) return 0;
  PlyRecord& record = gameRecord[k];
  const Move move = record.move;
  // Stored moves come from files and the database too: make sure the move is
  // one makeMove may be given before it touches the board.
  if (!isPlayingMove(move)) return 0;
  const int mover = board[moveFrom(move)];
  const int target = board[moveTo(move)];
  if (mover == 0 || pieceSide[mover] != static_cast<int>(sideToMove)) return 0;
  if (target != 0 && pieceSide[target] == static_cast<int>(sideToMove)) return 0;

  restPlyCursorOnGame();
  const PieceIndex checker = sideToMove == Red ? redKingCheckedBy() : blackKingCheckedBy();
  if (!makeMove(move, checker)) return 0;
  gamePly = k + 1;
  restPlyCursorOnGame();

  writeMoveTexts(record, board[moveTo(move)]);
  record.threatFlag = 0;
  ponderMove = 0;
  refreshGameBoard();
  if (const std::uint16_t opening = identifyOpening(gameBoard)) currentOpening = opening;
  return 1;
}

}  // namespace cc
