/*
 * Plays, refuses and takes back moves on the global position. makeMove first changes the board
 * arrays and occupancy words, then tests the mover's king on the result, and either restores them
 * or goes on to the counters, score and key. What unmakeMove cannot work out from the board is
 * saved in the ply record at searchPly, so moves must be taken back in reverse order.
 */
#include "cc_engine/position/make_move.h"

#include "cc_engine/position/tables/piece_square_table.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/check_detectors.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/occupancy_bits.h"
#include "cc_engine/position/keys/position_key.h"

namespace cc {

namespace {

bool isKing(PieceIndex p) { return p == piece::RedKing || p == piece::BlackKing; }

// After the piece has moved: may the kings now face each other? A capture
// leaves the occupancy of every square but the from-square as it was, so it
// can open the kings' column only from that column or by a king's own move.
bool leavesKingsFacing(Square from, PieceIndex mover, PieceIndex victim) {
  // Facing needs both kings on one column, so the red king's column is enough to compare with.
  // posPiece already describes the position after the move.
  if (victim != 0 && columnOf(from) != columnOf(posPiece[piece::RedKing]) && !isKing(mover))
    return false;
  return kingsFaceEachOther();
}

}  // namespace

int makeMove(Move move, PieceIndex checker) {
  // Moves come from files, books and the clipboard too: judge the squares
  // before they index anything.
  if (!isPlayingMove(move)) return 0;
  const Square from = moveFrom(move), to = moveTo(move);
  const PieceIndex mover = board[from], victim = board[to];
  // Only a broken position lets a king be taken, and nothing after it could
  // evaluate a board without a king.
  if (isKing(victim)) return 0;

  board[to] = static_cast<std::int8_t>(mover);
  board[from] = 0;
  posPiece[mover] = to;
  boardPiece[to] = boardPiece[from];
  boardPiece[from] = 0;
  // On a capture the target's bit is already set and stays so; only a move to an empty square has
  // to set it.
  clearOccupancyBits(from);
  if (victim != 0)
    posPiece[victim] = 0;
  else
    setOccupancyBits(to);

  // sideToMove has not been flipped yet, so it still names the mover, whose own king is tested.
  const bool refused = leavesKingsFacing(from, mover, victim) ||
                       (sideToMove == Red ? redKingAttackedBy() : blackKingAttackedBy()) != 0;
  if (refused) {
    board[from] = static_cast<std::int8_t>(mover);
    board[to] = static_cast<std::int8_t>(victim);
    posPiece[mover] = from;
    // The kind must be copied back before the next line overwrites boardPiece[to].
    boardPiece[from] = boardPiece[to];
    boardPiece[to] = static_cast<std::int8_t>(pieceKind[victim]);
    setOccupancyBits(from);
    if (victim != 0)
      posPiece[victim] = to;
    else
      clearOccupancyBits(to);
    return 0;
  }

  // Nothing but the arrays and occupancy words has changed up to here, which is why a refusal has
  // no more to restore.
  PlyRecord& r = plyRecordBase[searchPly];
  r.pieceSquareScore = pieceSquareScore;
  std::int32_t gain = pieceSquareTable[mover][to] - pieceSquareTable[mover][from];
  if (victim != 0) {
    const int k = pieceKind[victim];
    --*kindCounter[k];
    --*majorCounter[k];
    phaseMaterial[pieceSide[victim]] -= kindPhaseWeight[k];
    gain += pieceSquareTable[victim][to];
  }
  // The score counts for red. A mover going from 10 to 14 that takes a piece worth 30 gains 34:
  // red adds 34, black subtracts it. The sign must be chosen before the side flips.
  pieceSquareScore += sideToMove == Red ? gain : -gain;
  sideToMove ^= 1;

  r.captured = static_cast<std::uint8_t>(victim);
  r.quietMoveCount = static_cast<std::int16_t>(quietMoveCount);
  r.move = move;
  // The key and the quiet-move count are saved before they change below, as unmakeMove copies them
  // back instead of recomputing them.
  r.key = positionKey;
  r.checker = static_cast<std::uint8_t>(checker);

  const int k = pieceKind[mover];
  // The first toggle takes the mover off its old square and the second puts it on the new one; a
  // victim is toggled out of the same target square.
  positionKey.toggle(k, from);
  positionKey.toggle(k, to);
  if (victim != 0) positionKey.toggle(pieceKind[victim], to);

  ++searchPly;
  quietMoveCount = victim != 0 ? 0 : quietMoveCount + 1;
  return 1;
}

void unmakeMove() {
  sideToMove ^= 1;
  --searchPly;
  const PlyRecord& r = plyRecordBase[searchPly];
  quietMoveCount = r.quietMoveCount;
  positionKey = r.key;
  pieceSquareScore = r.pieceSquareScore;

  const Square from = moveFrom(r.move), to = moveTo(r.move);
  // The record does not name the mover, so it is read from the target square, which must be just
  // as makeMove left it.
  const PieceIndex mover = board[to];
  board[from] = static_cast<std::int8_t>(mover);
  boardPiece[from] = boardPiece[to];
  posPiece[mover] = from;
  setOccupancyBits(from);

  const PieceIndex captured = r.captured;
  // Counters and material are not in the record, so they are added back here. The target's
  // occupancy bit is cleared only if nothing was captured, since a restored victim still needs it.
  if (captured != 0) {
    const int k = pieceKind[captured];
    board[to] = static_cast<std::int8_t>(captured);
    boardPiece[to] = static_cast<std::int8_t>(k);
    posPiece[captured] = to;
    ++*kindCounter[k];
    ++*majorCounter[k];
    phaseMaterial[pieceSide[captured]] += kindPhaseWeight[k];
  } else {
    board[to] = 0;
    boardPiece[to] = 0;
    clearOccupancyBits(to);
  }
}

// Key, score and quiet-move count are neither changed nor saved, so unmakeMove on this ply would
// load stale values from the record.
void makeNullMove() {
  sideToMove ^= 1;
  PlyRecord& r = plyRecordBase[searchPly];
  r.captured = 0;
  r.move = 0;
  r.checker = 0;
  r.extension = 0;
  r.reduction = 0;
  r.threatFlag = 0;
  ++searchPly;
}

// An earlier occupant's posPiece entry is not cleared, so the square should be empty beforehand.
void putPiece(Square square, PieceIndex piece) {
  board[square] = static_cast<std::int8_t>(piece);
  posPiece[piece] = square;
  boardPiece[square] = static_cast<std::int8_t>(pieceKind[piece]);
  setOccupancyBits(square);
}

void removePiece(Square square) {
  const PieceIndex p = board[square];
  if (!isKing(p)) posPiece[p] = 0;
  board[square] = 0;
  boardPiece[square] = 0;
  clearOccupancyBits(square);
}

// Uses the CheckedBy detectors, whereas makeMove combines the AttackedBy pair with its own test
// for facing kings.
PieceIndex inCheck(std::uint32_t side) {
  return side == Red ? redKingCheckedBy() : blackKingCheckedBy();
}

}  // namespace cc
