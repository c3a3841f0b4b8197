#include "tests/support/positions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/tables/route_tables.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/occupancy.h"
#include "cc_engine/position/position_key.h"

namespace cc::test {

Square sq(const char* name) {
  if (std::strlen(name) != 2 || name[0] < 'a' || name[0] > 'i' || name[1] < '0' || name[1] > '9') {
    std::fprintf(stderr, "bad square name '%s'\n", name);
    std::abort();
  }
  return squareAt(name[0] - 'a', name[1] - '0');
}

void ensureZobristTables() {
  static bool filled = false;
  if (!filled) initZobrist();
  filled = true;
}

namespace {

void finishSetUp(Side toMove) {
  ensureZobristTables();
  initHorseRouteTables();
  initBoardTables();
  recountPieces();
  computePositionKey();
  pieceSquareScore = computePieceSquareScore();
  sideToMove = toMove;
  gamePly = gameLength = searchPly = 0;
  plyRecordBase = gameRecord;
  quietMoveCount = 0;
  std::memset(gameRecord, 0, sizeof gameRecord);
  refreshGameBoard();
}

}  // namespace

void setStartPosition() {
  placeStartPieces();
  finishSetUp(Red);
}

void setPosition(std::initializer_list<std::pair<PieceIndex, const char*>> pieces, Side toMove) {
  std::memset(board, 0, sizeof board);
  std::memset(posPiece, 0, sizeof posPiece);
  for (const auto& [p, name] : pieces) {
    board[sq(name)] = static_cast<std::int8_t>(p);
    posPiece[p] = sq(name);
  }
  finishSetUp(toMove);
}

}  // namespace cc::test
