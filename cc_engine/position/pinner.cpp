#include "cc_engine/position/pinner.h"

#include "cc_engine/position/tables/route_tables.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/pieces_between.h"

namespace cc {

namespace {

// Tests along one line (a column or a row) through the king.
struct Line {
  bool file;
  bool holds(Square a, Square b) const {
    return file ? columnOf(a) == columnOf(b) : rowOf(a) == rowOf(b);
  }
  // s strictly between a and b, both on this line through s.
  bool between(Square s, Square a, Square b) const {
    return file ? (fileBetweenMask[pairIndex(a, b)] & fileBitOfSquare[s]) != 0
                : (rankBetweenMask[pairIndex(a, b)] & rankBitOfSquare[s]) != 0;
  }
  int piecesBetween(Square a, Square b) const {
    return file ? detail::piecesBetweenOnFile(a, b) : detail::piecesBetweenOnRank(a, b);
  }
  // The first of the two enemy pieces `first`, `first`+1 that stands on this
  // line beyond s with exactly `count` pieces between it and the king.
  PieceIndex pinner(PieceIndex first, int count, Square s, Square king) const {
    for (PieceIndex p = first; p <= first + 1; ++p) {
      const Square at = posPiece[p];
      if (at != 0 && at != king && holds(at, king) && between(s, at, king) &&
          piecesBetween(at, king) == count)
        return p;
    }
    return 0;
  }
};

// S is the side of the pinned piece; the pinners are the other side's.
template <Side S>
PieceIndex pinnerOf(PieceIndex piece) {
  constexpr Side E = opponent(S);
  const Square s = posPiece[piece];
  const Square king = posPiece[pieceBase(S) + piece::RedKing];
  if (s == 0 || !isPlayingSquare(king)) return 0;
  const PieceIndex cannon = pieceBase(E) + piece::RedCannon1;
  const PieceIndex chariot = pieceBase(E) + piece::RedChariot1;
  const bool hasCannon = pieceCountOfKind[kindBase(E) + kind::RedCannon - 1] > 0;
  const bool hasChariot = pieceCountOfKind[kindBase(E) + kind::RedChariot - 1] > 0;

  // Off the king's column and row a piece can be held only as a horse's leg,
  // which stands diagonally next to the king; most pieces are neither.
  const bool onColumn = columnOf(s) == columnOf(king);
  if (!onColumn && rowOf(s) != rowOf(king)) {
    const int d = s - king;
    if (d != 15 && d != 17 && d != -15 && d != -17) return 0;
    for (PieceIndex h = pieceBase(E) + piece::RedHorse1; h <= pieceBase(E) + piece::RedHorse2; ++h) {
      const Square at = posPiece[h];
      if (at != 0 && horseLeg[pairIndex(at, king)] == s) return h;
    }
    return 0;
  }

  const Line lines[2] = {{true}, {false}};
  for (const Line& line : lines) {
    if (line.file != onColumn) continue;
    if (hasCannon)
      if (PieceIndex p = line.pinner(cannon, 2, s, king)) return p;
    if (hasChariot)
      if (PieceIndex p = line.pinner(chariot, 1, s, king)) return p;
    // Only along the file can the enemy king hold a piece in place.
    if (line.file) {
      const PieceIndex enemyKing = pieceBase(E) + piece::RedKing;
      const Square at = posPiece[enemyKing];
      if (isPlayingSquare(at) && at != king && line.holds(at, king) && line.between(s, at, king) &&
          line.piecesBetween(at, king) == 1)
        return enemyKing;
    }
    break;  // s shares at most one line with the king
  }
  return 0;  // a horse's leg is never on the king's lines
}

// The same answers as pinnerOf, piece by piece: the line pinners are tried in
// its order and a piece keeps the first one that holds it.
template <Side S>
PinList pinsOf() {
  constexpr Side E = opponent(S);
  PinList pins;
  const Square king = posPiece[pieceBase(S) + piece::RedKing];
  if (!isPlayingSquare(king)) return pins;
  auto add = [&pins](PieceIndex p, PieceIndex pinner) {
    if (p == 0 || pieceSide[p] != S) return;  // the enemy's pieces answer to their own king
    for (int i = 0; i < pins.count; ++i)
      if (pins.pieces[i] == p) return;
    pins.pieces[pins.count] = p;
    pins.pinners[pins.count++] = pinner;
  };
  // A pinner on one of the king's lines with exactly `count` pieces between:
  // each of them is held by it.
  auto line = [&](PieceIndex pinner, int count, bool fileOnly) {
    const Square at = posPiece[pinner];
    if (!isPlayingSquare(at) || at == king) return;
    const bool onFile = columnOf(at) == columnOf(king);
    if (!onFile && (fileOnly || rowOf(at) != rowOf(king))) return;
    const int between = onFile ? detail::piecesBetweenOnFile(at, king) : detail::piecesBetweenOnRank(at, king);
    if (between != count) return;
    PieceIndex first = 0, second = 0;
    twoPiecesBetween(at, king, first, second);
    add(first, pinner);
    if (count == 2) add(second, pinner);
  };
  const PieceIndex cannon = pieceBase(E) + piece::RedCannon1;
  const PieceIndex chariot = pieceBase(E) + piece::RedChariot1;
  if (pieceCountOfKind[kindBase(E) + kind::RedCannon - 1] > 0)
    for (PieceIndex p = cannon; p <= cannon + 1; ++p) line(p, 2, false);
  if (pieceCountOfKind[kindBase(E) + kind::RedChariot - 1] > 0)
    for (PieceIndex p = chariot; p <= chariot + 1; ++p) line(p, 1, false);
  line(pieceBase(E) + piece::RedKing, 1, true);
  // A horse's leg toward the king: always diagonally next to it, off its lines.
  for (PieceIndex h = pieceBase(E) + piece::RedHorse1; h <= pieceBase(E) + piece::RedHorse2; ++h) {
    const Square at = posPiece[h];
    if (at != 0) {
      const Square leg = horseLeg[pairIndex(at, king)];
      if (leg != 0) add(board[leg], h);
    }
  }
  return pins;
}

}  // namespace

PinList findPins(Side side) { return side == Red ? pinsOf<Red>() : pinsOf<Black>(); }

PieceIndex findPinner(PieceIndex piece) {
  if (piece >= 1 && piece <= 16) return pinnerOf<Red>(piece);
  if (piece >= 17 && piece <= 32) return pinnerOf<Black>(piece);
  return 0;
}

}  // namespace cc
