#include "tests/support/check_oracle.h"

#include <algorithm>
#include <cstdlib>

namespace cc::test {

namespace {

bool onOneFile(Square a, Square b) { return fileOf(a) == fileOf(b); }
bool onOneRank(Square a, Square b) { return rankOf(a) == rankOf(b); }

// The square of the horse's leg on a jump from h onto k, 0 when k is no jump.
Square legOf(Square h, Square k) {
  const int df = fileOf(k) - fileOf(h), dr = rankOf(k) - rankOf(h);
  if (std::abs(df) == 1 && std::abs(dr) == 2) return squareAt(fileOf(h), rankOf(h) + dr / 2);
  if (std::abs(df) == 2 && std::abs(dr) == 1) return squareAt(fileOf(h) + df / 2, rankOf(h));
  return 0;
}

bool inZone(Side s, Square sq) {
  const int f = fileOf(sq), r = rankOf(sq);
  return f >= 2 && f <= 6 && (s == Red ? r >= 6 : r <= 3);
}

}  // namespace

std::vector<Square> squaresBetween(const ref::Board& b, Square x, Square y) {
  std::vector<Square> out;
  if (x == y || (!onOneFile(x, y) && !onOneRank(x, y))) return out;
  const int df = (fileOf(y) > fileOf(x)) - (fileOf(y) < fileOf(x));
  const int dr = (rankOf(y) > rankOf(x)) - (rankOf(y) < rankOf(x));
  for (int f = fileOf(x) + df, r = rankOf(x) + dr; squareAt(f, r) != y; f += df, r += dr)
    if (b[squareAt(f, r)] != 0) out.push_back(squareAt(f, r));
  std::sort(out.begin(), out.end());
  return out;
}

std::map<Move, int> expectedQuietChecks(const ref::Board& b, Side s, bool screens) {
  const Square k = b.squareOf(s == Red ? piece::BlackKing : piece::RedKing);
  std::map<Move, int> out;
  for (Move m : ref::quietMoves(b, s)) {
    const Square from = moveFrom(m), to = moveTo(m);
    const int type = ref::typeOf(b[from]);
    const ref::Board after = ref::after(b, m);
    const bool mobile = type == ptype::Pawn || type == ptype::Horse || type == ptype::Cannon ||
                        type == ptype::Chariot;
    int n = 0;
    // The moved piece checks by itself.
    if ((type == ptype::Horse || type == ptype::Chariot || type == ptype::Cannon ||
         (type == ptype::Pawn && inZone(s, from))) &&
        ref::attacks(after, to, k))
      ++n;
    for (int f = 0; f < 9; ++f)
      for (int r = 0; r < 10; ++r) {
        const Square at = squareAt(f, r);
        const PieceIndex p = b[at];
        if (p == 0 || at == from || ref::sideOf(p) != s || !mobile) continue;
        const bool leavesLine = onOneFile(at, k) ? !onOneFile(to, k) : !onOneRank(to, k);
        // Uncovering an own horse whose leg it stands on.
        if (ref::typeOf(p) == ptype::Horse && legOf(at, k) == from) ++n;
        if (!screens || (!onOneFile(at, k) && !onOneRank(at, k))) continue;
        const std::vector<Square> between = squaresBetween(b, at, k);
        if (std::find(between.begin(), between.end(), from) == between.end()) continue;
        // The only piece between an own chariot and the king: a horse, or a
        // pawn or cannon on a shared file, leaving the line.
        if (ref::typeOf(p) == ptype::Chariot && between.size() == 1 && leavesLine &&
            (type == ptype::Horse || (onOneFile(at, k) && (type == ptype::Pawn || type == ptype::Cannon))))
          ++n;
        // One of exactly two pieces between an own cannon and the king.
        if (ref::typeOf(p) == ptype::Cannon && between.size() == 2 && leavesLine) ++n;
      }
    if (n > 0) out[m] = n;
  }
  return out;
}

}  // namespace cc::test
