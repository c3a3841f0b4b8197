/*
 * Sets up the engine's global position from piece lists and converts squares and moves to and from
 * text. The setPosition functions and setStartPosition place the pieces and then run finishSetUp,
 * which derives the counts, key and score and empties the game record. placePieces stops after the
 * recount, for callers that need only the pieces and the side to move. Malformed square or move
 * text aborts the test program.
 */
#include "tests/support/positions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/occupancy.h"
#include "cc_engine/position/computed_keys.h"

namespace cc::test {

Square sq(const char* name) {
  // The length is tested first, so an empty name is refused before name[1] is read. "e9" gives
  // file 4, rank 9.
  if (std::strlen(name) != 2 || name[0] < 'a' || name[0] > 'i' || name[1] < '0' || name[1] > '9') {
    std::fprintf(stderr, "bad square name '%s'\n", name);
    std::abort();
  }
  return squareAt(name[0] - 'a', name[1] - '0');
}

Placement placement(const NamedPlacement& pieces) {
  Placement out;
  for (const auto& [p, name] : pieces) out.emplace_back(p, sq(name));
  return out;
}

void ensureZobristTables() {
  static bool filled = false;
  if (!filled) initZobrist();
  filled = true;
}

namespace {

// The route and board tables depend on nothing but the geometry; a loop over
// many positions may build them once and keep them.
void finishSetUp(Side toMove, bool buildTables = true) {
  // The key is computed from these tables, so they must be filled before computePositionKey.
  ensureZobristTables();
  if (buildTables) {
    initHorseRouteTables();
    initBoardTables();
  }
  recountPieces();
  computePositionKey();
  pieceSquareScore = computePieceSquareScore();
  sideToMove = toMove;
  // The position becomes ply 0 of a new game, with the record base back at the start of the zeroed
  // records.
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

namespace {

// On an empty board, nothing recounted.
void putPieces(const Placement& pieces) {
  // Clearing both arrays leaves absent pieces on square 0, which means off the board. The loop
  // then keeps the two in step, provided that no piece or square is listed twice.
  std::memset(board, 0, sizeof board);
  std::memset(posPiece, 0, sizeof posPiece);
  for (const auto& [p, square] : pieces) {
    board[square] = static_cast<std::int8_t>(p);
    posPiece[p] = square;
  }
}

}  // namespace

void setPosition(std::initializer_list<std::pair<PieceIndex, const char*>> pieces, Side toMove) {
  putPieces(placement(pieces));
  finishSetUp(toMove);
}

void setPosition(const Placement& pieces, Side toMove) {
  putPieces(pieces);
  finishSetUp(toMove);
}

void setPositionKeepingTables(const Placement& pieces, Side toMove) {
  // The static's initializer runs on the first call only; later calls skip both table builds.
  static const bool built = [] {
    initHorseRouteTables();
    initBoardTables();
    return true;
  }();
  (void)built;
  putPieces(pieces);
  finishSetUp(toMove, false);
}

// Key, score, ply counters and game record are not set here, so a caller that needs them for this
// position must use setPosition.
void placePieces(const Placement& pieces, Side toMove) {
  putPieces(pieces);
  recountPieces();
  sideToMove = toMove;
}

void placeNamed(const NamedPlacement& pieces, Side toMove) { placePieces(placement(pieces), toMove); }

Move mv(const char* text) {
  if (std::strlen(text) != 4) {
    std::fprintf(stderr, "bad move text '%s'\n", text);
    std::abort();
  }
  // sq accepts exactly two characters, so the first half is copied out and terminated; the second
  // half already ends with the text. "h2e2" becomes "h2" and "e2".
  const char from[3] = {text[0], text[1], 0};
  return makeMoveValue(sq(from), sq(text + 2));
}

std::string moveText(Move m) {
  std::string s;
  for (Square square : {moveFrom(m), moveTo(m)}) {
    s += static_cast<char>('a' + fileOf(square));
    s += static_cast<char>('0' + rankOf(square));
  }
  return s;
}

}  // namespace cc::test
