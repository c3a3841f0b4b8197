/*
 * States how pieces move and capture by plain arithmetic on files and ranks, over a board passed
 * in; only snapshot reads the engine's working board. At the core is attacks, which tells whether
 * a piece could capture on a square: check detection collects attackers through it, and the move
 * lists use it for the pieces that step. Chariots and cannons get their moves from piecesBetween
 * directly, since a cannon slides and captures by different counts. legalMoves then plays each
 * candidate on a copy and tests the king there.
 */
#include "tests/support/reference_rules.h"

#include <cstdlib>

#include "cc_engine/position/board.h"

namespace cc::test::ref {

namespace {

bool onBoardFR(int f, int r) { return f >= 0 && f <= 8 && r >= 0 && r <= 9; }

// Rank counted from the side's own back rank.
int ownRank(Side s, int r) { return s == Red ? r : 9 - r; }

bool inPalace(Side s, int f, int r) { return f >= 3 && f <= 5 && ownRank(s, r) <= 2; }

int sign(int v) { return (v > 0) - (v < 0); }

}  // namespace

Square Board::squareOf(PieceIndex p) const {
  for (int f = 0; f < 9; ++f)
    for (int r = 0; r < 10; ++r)
      if (at[squareAt(f, r)] == p) return squareAt(f, r);
  return 0;
}

Board snapshot() {
  Board b;
  for (int f = 0; f < 9; ++f)
    for (int r = 0; r < 10; ++r) b.at[squareAt(f, r)] = board[squareAt(f, r)];
  return b;
}

Side sideOf(PieceIndex p) { return p > 16 ? Black : Red; }

int typeOf(PieceIndex p) {
  if (p <= 0 || p > 32) return 0;
  // Folds Black's indexes onto Red's: 17 becomes 1, a king, and 32 becomes 16, a pawn.
  const int i = (p - 1) % 16 + 1;
  if (i == 1) return ptype::King;
  if (i <= 3) return ptype::Advisor;
  if (i <= 5) return ptype::Elephant;
  if (i <= 7) return ptype::Horse;
  if (i <= 9) return ptype::Chariot;
  if (i <= 11) return ptype::Cannon;
  return ptype::Pawn;
}

int piecesBetween(const Board& b, Square x, Square y) {
  const int fx = fileOf(x), rx = rankOf(x), fy = fileOf(y), ry = rankOf(y);
  // The -1 matches neither the chariot's 0 nor the cannon's 1, so attacks needs no line test of
  // its own.
  if (x == y || (fx != fy && rx != ry)) return -1;
  const int df = sign(fy - fx), dr = sign(ry - rx);
  int n = 0;
  // One of the two steps is 0, and the walk starts past x and stops before y, so neighbours give
  // 0.
  for (int f = fx + df, r = rx + dr; f != fy || r != ry; f += df, r += dr)
    n += b[squareAt(f, r)] != 0;
  return n;
}

bool attacks(const Board& b, Square from, Square to) {
  const PieceIndex p = b[from];
  if (p == 0 || from == to) return false;
  const Side s = sideOf(p);
  const int f0 = fileOf(from), r0 = rankOf(from), f1 = fileOf(to), r1 = rankOf(to);
  const int df = f1 - f0, dr = r1 - r0;
  const int forward = s == Red ? 1 : -1;
  switch (typeOf(p)) {
    case ptype::King:
      return inPalace(s, f1, r1) && std::abs(df) + std::abs(dr) == 1;
    case ptype::Advisor:
      return inPalace(s, f1, r1) && std::abs(df) == 1 && std::abs(dr) == 1;
    case ptype::Elephant:
      // The rank limit keeps the elephant on its own side of the river; the halved step is its
      // midpoint, which must be empty.
      return std::abs(df) == 2 && std::abs(dr) == 2 && ownRank(s, r1) <= 4 &&
             b[squareAt(f0 + df / 2, r0 + dr / 2)] == 0;
    case ptype::Horse: {
      if (!((std::abs(df) == 1 && std::abs(dr) == 2) || (std::abs(df) == 2 && std::abs(dr) == 1)))
        return false;
      // The leg is the square next to the horse along its longer step: from b0 to c2 it is b1.
      const int lf = std::abs(df) == 2 ? f0 + df / 2 : f0;
      const int lr = std::abs(dr) == 2 ? r0 + dr / 2 : r0;
      return b[squareAt(lf, lr)] == 0;
    }
    case ptype::Chariot:
      return piecesBetween(b, from, to) == 0;
    case ptype::Cannon:
      // Only captures count here; a cannon's slide along an open line is no attack.
      return piecesBetween(b, from, to) == 1;
    case ptype::Pawn:
      if (df == 0 && dr == forward) return true;
      // Own rank 5 is the first beyond the river, where sideways steps begin.
      return dr == 0 && std::abs(df) == 1 && ownRank(s, r0) >= 5;
  }
  return false;
}

std::vector<PieceIndex> attackersOf(const Board& b, Side side, Square to) {
  std::vector<PieceIndex> out;
  for (int f = 0; f < 9; ++f)
    for (int r = 0; r < 10; ++r) {
      const Square sq = squareAt(f, r);
      if (b[sq] != 0 && sideOf(b[sq]) == side && attacks(b, sq, to)) out.push_back(b[sq]);
    }
  return out;
}

bool kingsFace(const Board& b) {
  const Square k1 = b.squareOf(piece::RedKing), k2 = b.squareOf(piece::BlackKing);
  return k1 != 0 && k2 != 0 && piecesBetween(b, k1, k2) == 0 && fileOf(k1) == fileOf(k2);
}

bool kingInCheck(const Board& b, Side side) {
  const Square k = b.squareOf(side == Red ? piece::RedKing : piece::BlackKing);
  return kingsFace(b) || !attackersOf(b, opponent(side), k).empty();
}

namespace {

void movesOf(const Board& b, Square from, std::vector<Move>& out, bool quiet, bool capture) {
  const PieceIndex p = b[from];
  const Side s = sideOf(p);
  auto consider = [&](Square to) {
    const PieceIndex q = b[to];
    // attacks ignores what stands on the target, so pieces of the mover's own side are dropped
    // here.
    if (q == 0 ? !quiet : (!capture || sideOf(q) == s)) return;
    out.push_back(makeMoveValue(from, to));
  };
  const int f0 = fileOf(from), r0 = rankOf(from);
  if (typeOf(p) == ptype::Chariot || typeOf(p) == ptype::Cannon) {
    // Slides to empty squares; the cannon captures over one screen only.
    for (int f = 0; f < 9; ++f)
      for (int r = 0; r < 10; ++r) {
        const Square to = squareAt(f, r);
        if ((f != f0 && r != r0) || to == from) continue;
        const int between = piecesBetween(b, from, to);
        // An empty target needs a clear line for both types; an occupied one needs 0 pieces
        // between for a chariot and 1 for a cannon.
        if (b[to] == 0 ? between == 0 : between == (typeOf(p) == ptype::Cannon ? 1 : 0))
          consider(to);
      }
    return;
  }
  // No remaining type moves more than two files or ranks, so this window holds all its targets.
  for (int f = f0 - 2; f <= f0 + 2; ++f)
    for (int r = r0 - 2; r <= r0 + 2; ++r)
      if (onBoardFR(f, r) && attacks(b, from, squareAt(f, r))) consider(squareAt(f, r));
}

std::vector<Move> collect(const Board& b, Side side, bool quiet, bool capture) {
  std::vector<Move> out;
  for (int f = 0; f < 9; ++f)
    for (int r = 0; r < 10; ++r) {
      const Square sq = squareAt(f, r);
      if (b[sq] != 0 && sideOf(b[sq]) == side) movesOf(b, sq, out, quiet, capture);
    }
  return out;
}

}  // namespace

std::vector<Move> pseudoLegalMoves(const Board& b, Side side) { return collect(b, side, true, true); }
std::vector<Move> quietMoves(const Board& b, Side side) { return collect(b, side, true, false); }
std::vector<Move> captures(const Board& b, Side side) { return collect(b, side, false, true); }

Board after(const Board& b, Move m) {
  Board n = b;
  // Overwriting the target removes a captured piece, so squareOf then gives 0 for it.
  n.at[moveTo(m)] = n.at[moveFrom(m)];
  n.at[moveFrom(m)] = 0;
  return n;
}

std::vector<Move> legalMoves(const Board& b, Side side) {
  std::vector<Move> out;
  for (Move m : pseudoLegalMoves(b, side)) {
    // Taking the enemy king is never a move: a position where it is possible
    // is one the game cannot reach.
    if (typeOf(b[moveTo(m)]) == ptype::King) continue;
    // Looking at the board after the move also catches a piece that leaves the file between the
    // two kings, since facing counts as check.
    if (!kingInCheck(after(b, m), side)) out.push_back(m);
  }
  return out;
}

}  // namespace cc::test::ref
