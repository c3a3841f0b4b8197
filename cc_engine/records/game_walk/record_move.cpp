/*
 * Enters one move from outside the search in the game record: it is checked, made on the working
 * board, and only then written up.
 */
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/ply_cursor.h"
#include "cc_engine/records/game_walk/game_walk.h"
#include "cc_engine/records/notation/move_notation.h"
#include "cc_engine/search/node_rules.h"

namespace cc {

void writeMoveTexts(PlyRecord& record, int piece) {
  moveToNotation(piece, record.move, record.text, ".", 0);
  moveToNotation(piece, record.move, record.chineseText, ".", 1);
  moveToNotation(piece, record.move, record.textEq, "=", 0);
  moveToNotation(piece, record.move, record.chineseTextEq, "=", 1);
}

int recordGameMove(Move move) {
  if (gamePly < 0 || gamePly >= kGamePlies) return 0;
  restPlyCursorOnGame();
  if (!isMovePseudoLegal(move) || !makeMove(move, checkerOfSideToMove())) return 0;
  // Bound before gamePly grows, so it stays the record of the move just played.
  PlyRecord& record = gameRecord[gamePly];
  record.score = 0;
  record.depth = 0;
  record.byEngine = 0;
  record.byBook = 0;
  record.threatFlag = 0;
  ++gamePly;
  restPlyCursorOnGame();
  // The move is already made, so the mover stands on the target square; the front or rear sign
  // also relies on the squares after the move.
  writeMoveTexts(record, board[moveTo(move)]);
  return 1;
}

}  // namespace cc
