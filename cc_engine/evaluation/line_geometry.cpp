#include "cc_engine/evaluation/line_geometry.h"

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/pieces_between.h"

namespace cc {

namespace {

// The square on the file of `onFile` and the rank of `onRank`.
Square crossing(Square onFile, Square onRank) { return (onFile & 0xF0) | (onRank & 0x0F); }

bool openFor(Square sq, PieceIndex p) {
  const PieceIndex q = board[sq];
  return q == 0 || pieceSide[q] != pieceSide[p];
}

// The single piece between B and A on their shared line, when it belongs to
// B's enemy: taking it puts B on the line with nothing in between.
Square enemyScreen(Square a, PieceIndex b, Square bsq) {
  if (!hasOneScreenBetween(bsq, a)) return 0;
  const PieceIndex screen = firstPieceBetween(a, bsq);
  if (screen == 0 || pieceSide[screen] == pieceSide[b]) return 0;
  return posPiece[screen];
}

// The rank crossing: B slides along its file to A's rank, then sees A.
Square rankCrossing(Square a, PieceIndex b, Square bsq) {
  const Square x = crossing(bsq, a);
  return openFor(x, b) && isFileClear(bsq, x) && isRankClear(x, a) ? x : 0;
}

// The file crossing: B slides along its rank to A's file, then sees A.
Square fileCrossing(Square a, PieceIndex b, Square bsq) {
  const Square x = crossing(a, bsq);
  return openFor(x, b) && isRankClear(bsq, x) && isFileClear(x, a) ? x : 0;
}

}  // namespace

void findRankAttackSquare(PieceIndex a, PieceIndex b, Square& out) {
  out = 0;
  const Square asq = squareOfPiece(a), bsq = squareOfPiece(b);
  if (asq == 0 || bsq == 0) return;
  out = shareRank(asq, bsq) ? enemyScreen(asq, b, bsq) : rankCrossing(asq, b, bsq);
}

void findFileAttackSquare(PieceIndex a, PieceIndex b, Square& out) {
  out = 0;
  const Square asq = squareOfPiece(a), bsq = squareOfPiece(b);
  if (asq == 0 || bsq == 0) return;
  out = shareFile(asq, bsq) ? enemyScreen(asq, b, bsq) : fileCrossing(asq, b, bsq);
}

void findAttackSquares(PieceIndex a, PieceIndex b, Square& out1, Square& out2) {
  out1 = out2 = 0;
  const Square asq = squareOfPiece(a), bsq = squareOfPiece(b);
  if (asq == 0 || bsq == 0) return;
  if (shareFile(asq, bsq) || shareRank(asq, bsq)) {
    out1 = enemyScreen(asq, b, bsq);
    return;
  }
  out1 = rankCrossing(asq, b, bsq);
  out2 = fileCrossing(asq, b, bsq);
}

void findChariotCrossSquare(PieceIndex a, PieceIndex b, Square& out) {
  out = 0;
  const Square asq = squareOfPiece(a), bsq = squareOfPiece(b);
  if (asq == 0 || bsq == 0 || shareFile(asq, bsq)) return;
  out = rankCrossing(asq, b, bsq);
}

void findRankCrossSquare(PieceIndex a, PieceIndex b, Square& out) {
  out = 0;
  const Square asq = squareOfPiece(a), bsq = squareOfPiece(b);
  if (asq == 0 || bsq == 0 || shareFile(asq, bsq) || shareRank(asq, bsq)) return;
  const Square x = crossing(bsq, asq);
  if (board[x] == 0 && isRankClear(asq, x)) out = x;
}

void findFileCrossSquare(PieceIndex a, PieceIndex b, Square& out) {
  out = 0;
  const Square asq = squareOfPiece(a), bsq = squareOfPiece(b);
  if (asq == 0 || bsq == 0 || shareFile(asq, bsq) || shareRank(asq, bsq)) return;
  const Square x = crossing(asq, bsq);
  if (board[x] == 0 && isFileClear(asq, x)) out = x;
}

void findCannonCrossSquare(PieceIndex a, PieceIndex b, Square& out) {
  out = 0;
  const Square asq = squareOfPiece(a), bsq = squareOfPiece(b);
  if (asq == 0 || bsq == 0 || shareFile(asq, bsq) || shareRank(asq, bsq)) return;
  const Square x = crossing(asq, bsq);
  const PieceIndex onX = board[x];
  if (onX == 0) {
    if (isFileClear(asq, x) && hasOneScreenBetween(x, bsq)) out = x;
    return;
  }
  // A piece of the king's own side on the crossing: the cannon takes it and
  // then bears on the king over the one piece left between them.
  const bool kingsOwnPiece = (b == piece::BlackKing && pieceSide[onX] == Black && onX != b) ||
                             (b == piece::RedKing && pieceSide[onX] == Red);
  if (kingsOwnPiece && hasOneScreenBetween(x, asq) && hasOneScreenBetween(bsq, x)) out = x;
}

}  // namespace cc
