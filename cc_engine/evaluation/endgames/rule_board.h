// The board as the endgame rules read it. Each rule is written for the side
// that plays for the win as red, with squares named from red's end; its black
// twin reads the same names across the river (e8 becomes e1, the file stays),
// so one template serves both.
#pragma once

#include <initializer_list>

#include "cc_engine/position/board.h"
#include "cc_engine/position/types.h"

namespace cc::endgame {

// The square of a file and a rank counted from S's back rank; 0 off the board.
template <Side S>
constexpr Square squareFor(int file, int rank) {
  if (file < 0 || file > 8 || rank < 0 || rank > 9) return 0;
  if constexpr (S == Black) return squareAt(file, 9 - rank);  // black counts ranks from the top
  else return squareAt(file, rank);
}

// The rank of a square counted from S's back rank; callers test the square
// first (no square has no rank).
template <Side S>
constexpr int rankFor(Square sq) {
  if constexpr (S == Black) return 9 - rankOf(sq);  // black's back rank is rank 9
  else return rankOf(sq);
}

constexpr int kCentralFile = 4;

// Whether a square lies in the palace of `owner`.
template <Side Owner>
bool isPalaceOf(Square sq) {
  if constexpr (Owner == Black) return blackPalace[sq] != 0;  // black's palace at ranks 7..9
  else return redPalace[sq] != 0;
}

// Pieces of `owner` of a side-free type (ptype) on named squares.
template <Side S>
bool holds(const char* name, Side owner, int type) {
  return boardPiece[namedSquare<S>(name)] == type + kindBase(owner);
}
template <Side S>
bool holdsAny(std::initializer_list<const char*> names, Side owner, int type) {
  for (const char* n : names)
    if (holds<S>(n, owner, type)) return true;
  return false;
}
template <Side S>
bool isEmpty(const char* name) {
  return board[namedSquare<S>(name)] == 0;
}
template <Side S>
bool allEmpty(std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (!isEmpty<S>(n)) return false;
  return true;
}
// Whether a square holds no piece of `side` (empty or the other side's).
inline bool freeOf(Square sq, Side side) {
  return board[sq] == 0 || pieceSide[board[sq]] != static_cast<std::int32_t>(side);
}

// "The" horse, cannon or chariot of a side: the lower-numbered one when it is
// on the board, else the higher-numbered one, on the board or not.
template <Side S>
PieceIndex thePiece(PieceIndex redFirst) {
  const PieceIndex p = pieceOf<S>(redFirst);
  return posPiece[p] != 0 ? p : p + 1;
}
// The reading some rules ask for instead: the higher-numbered one first.
template <Side S>
PieceIndex theHigherPiece(PieceIndex redFirst) {
  const PieceIndex p = pieceOf<S>(redFirst) + 1;
  return posPiece[p] != 0 ? p : p - 1;
}

// Pieces strictly between two squares of one file; 0 when they share none.
inline int piecesBetweenOnFile(Square a, Square b) {
  if (a == 0 || b == 0 || a == b || !shareFile(a, b)) return 0;
  const int step = a < b ? 1 : -1;
  int n = 0;
  for (Square s = a + step; s != b; s += step) n += board[s] != 0;
  return n;
}

// pieceSquareScore / 8 from S's view.
template <Side S>
std::int32_t eighthFor() {
  const std::int32_t q = pieceSquareScore / 8;
  if constexpr (S == Black) return -q;  // the score counts for red
  else return q;
}

// (400 - v) x 500, the form most win values take.
constexpr std::int32_t winValue(int base, int v) { return (base - v) * 500; }

}  // namespace cc::endgame
