// The vocabulary of the chariot endings. Each rule is told once for the side S
// that plays red in its statement; for the other colour the same words read
// across the river: square names and ranks are mirrored (rank r becomes
// 9 - r, the file stays), so "higher" always means toward the enemy.
#pragma once

#include <initializer_list>

#include "cc_engine/evaluation/endgames/rule_board.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/evaluation/threat_geometry.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/line_tests.h"

namespace cc::endgame {

constexpr int kFileA = 0, kFileB = 1, kFileC = 2, kFileD = 3, kFileE = 4, kFileF = 5,
              kFileG = 6, kFileH = 7, kFileI = 8;

// Whether a piece of S of the red kind `redKind` stands on the square.
template <Side S>
bool holds(Square sq, PieceKind redKind) {
  return sq != 0 && boardPiece[sq] == redKind + kindBase(S);
}
template <Side S>
bool holdsAt(const char* name, PieceKind redKind) {
  return holds<S>(namedSquare<S>(name), redKind);
}
template <Side S>
bool holdsAny(std::initializer_list<const char*> names, PieceKind redKind) {
  for (const char* n : names)
    if (holdsAt<S>(n, redKind)) return true;
  return false;
}
// Whether the square is one of the named ones, as S reads them.
template <Side S>
bool isAny(Square sq, std::initializer_list<const char*> names) {
  for (const char* n : names)
    if (sq == namedSquare<S>(n)) return true;
  return false;
}

// A piece of side Owner on the square that a rule told for S names.
template <Side S, Side Owner>
bool pieceAt(const char* name, PieceKind redKind) {
  return holds<Owner>(namedSquare<S>(name), redKind);
}
template <Side S, Side Owner>
bool pieceAtAny(std::initializer_list<const char*> names, PieceKind redKind) {
  for (const char* n : names)
    if (pieceAt<S, Owner>(n, redKind)) return true;
  return false;
}
// isAny with the names reflected left to right when `reflect` is set.
template <Side S>
bool isAny(Square sq, std::initializer_list<const char*> names, bool reflect) {
  for (const char* n : names)
    if (sq == namedSquare<S>(n, reflect)) return true;
  return false;
}

inline bool isEmpty(Square sq) { return board[sq] == 0; }

// "The" horse, cannon or chariot of S: the lower-numbered piece of the kind
// when it is on the board, else the higher-numbered one (which may be off).
template <Side S>
PieceIndex the(PieceIndex redFirst) {
  return thePiece<S>(redFirst);
}
// The higher-numbered one when it is on the board, else the lower one.
template <Side S>
PieceIndex theHigher(PieceIndex redFirst) {
  return theHigherPiece<S>(redFirst);
}
template <Side S>
Square chariotSquare() {
  return squareOfPiece(the<S>(piece::RedChariot1));
}

template <Side S>
int advisors() {
  return countOf<S>(kind::RedAdvisor);
}
template <Side S>
int elephants() {
  return countOf<S>(kind::RedElephant);
}
template <Side S>
int pawns() {
  return countOf<S>(kind::RedPawn);
}

// Whether the square exists and lies on one of the files.
inline bool onFile(Square sq, int file) { return sq != 0 && fileOf(sq) == file; }
inline bool onFiles(Square sq, int from, int to) {
  return sq != 0 && fileOf(sq) >= from && fileOf(sq) <= to;
}
// Rank of S's count between lo and hi.
template <Side S>
bool onRanks(Square sq, int lo, int hi) {
  return sq != 0 && rankFor<S>(sq) >= lo && rankFor<S>(sq) <= hi;
}

}  // namespace cc::endgame
