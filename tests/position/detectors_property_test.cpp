// The detectors against two independent facts on random positions: a plain
// board walk of each piece's attack with the documented order of the pieces,
// and the colour mirror (the black member on the colour-mirrored position
// gives the mirrored answer) and file mirror (the same answer).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/check_detectors.h"
#include "cc_engine/position/occupancy.h"
#include "cc_engine/position/pinner.h"
#include "tests/support/colour_mirror.h"
#include "tests/support/positions.h"
#include "tests/support/random_positions.h"

namespace cc {
namespace {

using test::Placement;

// ---- a plain board walk of the attack rules ---------------------------------

Square at(int file, int rank) {
  // Coordinates off the board give square 0, the same value posPiece holds for a piece that is off
  // the board, so 0 can stand for "no square" throughout.
  return file >= 0 && file < 9 && rank >= 0 && rank < 10 ? squareAt(file, rank) : 0;
}

// Pieces strictly between two squares of one line; -1 when not aligned.
int between(Square a, Square b) {
  // At most one of df and dr is non-zero once the next line has passed, so n is the distance and
  // df / n, dr / n a unit step. From a5 to e5, n is 4 and the loop reads b5, c5 and d5;
  // neighbouring squares give 0.
  const int df = fileOf(b) - fileOf(a), dr = rankOf(b) - rankOf(a);
  if (a == b || (df != 0 && dr != 0)) return -1;
  const int n = std::max(std::abs(df), std::abs(dr));
  int count = 0;
  for (int i = 1; i < n; ++i)
    count += board[at(fileOf(a) + df / n * i, rankOf(a) + dr / n * i)] != 0;
  return count;
}

// The leg is the square beside the horse along the longer axis, so swapping `from` and `t` can
// change the answer. From b0 to c2, df is 1 and dr is 2, and b1 must be empty.
bool horseHits(Square from, Square t) {
  const int df = fileOf(t) - fileOf(from), dr = rankOf(t) - rankOf(from);
  if (std::abs(df) == 1 && std::abs(dr) == 2) return board[at(fileOf(from), rankOf(from) + dr / 2)] == 0;
  if (std::abs(df) == 2 && std::abs(dr) == 1) return board[at(fileOf(from) + df / 2, rankOf(from))] == 0;
  return false;
}

// A step forward needs no river test; a sideways step counts from rank 5 up for red and from rank
// 4 down for black. The rank of t serves for the pawn as well, since dr is 0 there. With
// riverTested false a sideways step counts on either bank.
bool pawnHits(Side side, Square from, Square t, bool riverTested) {
  const int forward = side == Red ? 1 : -1;
  const int df = fileOf(t) - fileOf(from), dr = rankOf(t) - rankOf(from);
  if (df == 0 && dr == forward) return true;
  const bool across = side == Red ? rankOf(t) >= 5 : rankOf(t) <= 4;
  return dr == 0 && std::abs(df) == 1 && (across || !riverTested);
}

// The table confines only the target; together with the one-step diagonal that is enough, as in d0
// to e1. What stands on t plays no part.
bool advisorHits(Side side, Square from, Square t) {
  const auto& squares = side == Red ? redAdvisorSquares : blackAdvisorSquares;
  return squares[t] && std::abs(fileOf(t) - fileOf(from)) == 1 && std::abs(rankOf(t) - rankOf(from)) == 1;
}

// Both differences are 2 or -2, so halving them gives the midpoint, which must be empty: c0
// reaches e2 only over an empty d1. The table of target squares keeps the elephant on its own side
// of the river.
bool elephantHits(Side side, Square from, Square t) {
  const auto& squares = side == Red ? redElephantSquares : blackElephantSquares;
  const int df = fileOf(t) - fileOf(from), dr = rankOf(t) - rankOf(from);
  return squares[t] && std::abs(df) == 2 && std::abs(dr) == 2 &&
         board[at(fileOf(from) + df / 2, rankOf(from) + dr / 2)] == 0;
}

enum Kind { Horses, Cannons, Chariots, Pawns, Advisors, Elephants };

// The expected answers for one attacking side and one target. It reads the global board and
// posPiece at each call, so it describes whatever placement is loaded at that moment. riverTested
// matters to pawns alone.
struct Walk {
  Side side;
  Square t;
  bool riverTested = true;

  PieceIndex base() const { return pieceBase(side); }

  // The side's pieces of one kind that attack t, in the documented order.
  std::vector<PieceIndex> attackers(Kind kind) const {
    std::vector<PieceIndex> out;
    // A captured piece has square 0 and must be dropped before `hits` turns its square into a file
    // and a rank.
    auto consider = [&](PieceIndex p, auto hits) {
      const Square from = posPiece[p];
      if (from != 0 && from != t && hits(from)) out.push_back(p);
    };
    switch (kind) {
      case Horses:
        for (PieceIndex p : {base() + 6, base() + 7}) consider(p, [&](Square f) { return horseHits(f, t); });
        break;
      case Cannons:
        // A cannon needs exactly one piece in between, a chariot none. The -1 that `between`
        // returns for unaligned squares matches neither number.
        for (PieceIndex p : {base() + 10, base() + 11}) consider(p, [&](Square f) { return between(f, t) == 1; });
        break;
      case Chariots:
        for (PieceIndex p : {base() + 8, base() + 9}) consider(p, [&](Square f) { return between(f, t) == 0; });
        break;
      case Pawns: {
        for (PieceIndex p = base() + 12; p <= base() + 16; ++p)
          consider(p, [&](Square f) { return pawnHits(side, f, t, riverTested); });
        // In front first, then from the side of file a, then of file i.
        auto rank = [&](PieceIndex p) {
          // A negative df means the pawn stands nearer file a than t does. With t on e8 and pawns
          // 14 on e7, 12 on f8 and 16 on d8, the ranks are 0, 2 and 1, and the order becomes 14,
          // 16, 12.
          const int df = fileOf(posPiece[p]) - fileOf(t);
          return df == 0 ? 0 : df < 0 ? 1 : 2;
        };
        std::stable_sort(out.begin(), out.end(), [&](PieceIndex a, PieceIndex b) { return rank(a) < rank(b); });
        break;
      }
      case Advisors:
        for (PieceIndex p : {base() + 2, base() + 3}) consider(p, [&](Square f) { return advisorHits(side, f, t); });
        break;
      case Elephants:
        for (PieceIndex p : {base() + 4, base() + 5}) consider(p, [&](Square f) { return elephantHits(side, f, t); });
        break;
    }
    return out;
  }

  // The order of `kinds` decides which attacker comes first, so each caller spells out the order
  // of the detector it is compared with.
  std::vector<PieceIndex> attackers(std::initializer_list<Kind> kinds) const {
    std::vector<PieceIndex> out;
    for (Kind k : kinds) {
      const auto more = attackers(k);
      out.insert(out.end(), more.begin(), more.end());
    }
    return out;
  }
};

// Returns 0 when nothing is kept, which is also what the detectors answer when there is no
// attacker.
template <typename Keep>
PieceIndex firstKept(const std::vector<PieceIndex>& candidates, Keep keep) {
  for (PieceIndex p : candidates)
    if (keep(p)) return p;
  return 0;
}
PieceIndex first(const std::vector<PieceIndex>& candidates) {
  return candidates.empty() ? 0 : candidates.front();
}

// The king of `side` along an open file to t.
PieceIndex kingAlongFile(Side side, Square t) {
  // `between` also gives 0 along an open rank, so the files are compared as well. If t is the
  // king's own square, `between` gives -1 and the answer is 0.
  const PieceIndex k = pieceBase(side) + 1;
  return between(posPiece[k], t) == 0 && fileOf(posPiece[k]) == fileOf(t) ? k : 0;
}

// Compares the detectors of both attacking sides with the walk on the loaded position. n labels
// failures and also picks the piece to ignore. The ASSERT macros need a void function and leave
// just this call on a mismatch.
void expectWalkAgrees(int n) {
  for (Side a : {Red, Black}) {
    const Side defender = opponent(a);
    const Square k = posPiece[pieceBase(defender) + 1];
    Walk onKing{a, k, false};
    const PieceIndex facing = kingAlongFile(a, k);
    const PieceIndex checked = a == Red ? blackKingCheckedBy() : redKingCheckedBy();
    const PieceIndex attacked = a == Red ? blackKingAttackedBy() : redKingAttackedBy();
    const PieceIndex chariot = a == Red ? blackKingChariotCheck() : redKingChariotCheck();
    // The check test looks at horses first and falls back on the facing king; the attack test
    // starts with cannons and leaves the king out. A horse and a cannon that both bear on the king
    // therefore give different answers.
    const auto checkers = onKing.attackers({Horses, Cannons, Chariots, Pawns});
    ASSERT_EQ(checked, checkers.empty() ? facing : checkers.front()) << n;
    ASSERT_EQ(attacked, first(onKing.attackers({Cannons, Chariots, Horses, Pawns}))) << n;
    ASSERT_EQ(chariot, first(onKing.attackers(Chariots))) << n;

    // Successive n run through indices base + 1 to base + 16, with -1 for "ignore nobody" at
    // multiples of 17. For n = 5 and red this is 6, a horse; for n = 16 it is the king, who is not
    // among the candidates.
    const PieceIndex ignored = static_cast<PieceIndex>(n % 17 == 0 ? -1 : pieceBase(a) + 1 + n % 16);
    for (Square t = kFirstPlayingSquare; t <= kLastPlayingSquare; ++t) {
      if (!onBoard[t]) continue;
      const Walk w{a, t};
      const bool red = a == Red;
      const auto plain = w.attackers({Horses, Cannons, Chariots, Pawns});
      ASSERT_EQ(red ? attackedByRed(t) : attackedByBlack(t), first(plain)) << n << " " << t;
      ASSERT_EQ(red ? redPieceAttackerOf(t) : blackPieceAttackerOf(t),
                first(w.attackers({Horses, Cannons, Chariots})))
          << n << " " << t;
      ASSERT_EQ(red ? redAttackerIgnoring(t, ignored) : blackAttackerIgnoring(t, ignored),
                firstKept(w.attackers({Horses, Cannons, Chariots, Pawns, Advisors, Elephants}),
                          [&](PieceIndex p) { return p != ignored; }))
          << n << " " << t << " ignoring " << ignored;
      // findPinner is the engine's own, so this compares which attackers are passed over, not how
      // a pin is found.
      ASSERT_EQ(red ? legalRedAttackerOf(t) : legalBlackAttackerOf(t),
                firstKept(plain, [](PieceIndex p) { return findPinner(p) == 0; }))
          << n << " " << t;
      // A cannon whose screen is a king standing next to t does not count.
      const auto notKingScreened = [&](PieceIndex p) {
        if (pieceType[p] != ptype::Cannon) return true;
        const Square from = posPiece[p];
        const int df = fileOf(from) - fileOf(t), dr = rankOf(from) - rankOf(t);
        // The signs of df and dr give the square beside t on the cannon's side. For a cannon on e5
        // and t on e1 that is e2. A cannon in `plain` has exactly one screen, so a king on this
        // square must be that screen; a king of either side counts.
        const Square next = at(fileOf(t) + (df > 0) - (df < 0), rankOf(t) + (dr > 0) - (dr < 0));
        return pieceType[board[next]] != ptype::King;
      };
      const PieceIndex withKing = firstKept(plain, notKingScreened);
      ASSERT_EQ(red ? redAttackerWithKing(t) : blackAttackerWithKing(t),
                withKing != 0 ? withKing : kingAlongFile(a, t))
          << n << " " << t;
    }
    // The squares are e4 for red and e5 for black, with the pawn one step behind on e3 or e6. A
    // pawn beside the centre square has not crossed the river and cannot step sideways onto it, so
    // one pawn square is enough. Chariots do not count here.
    const Square centre = a == Red ? 0x67 : 0x66;
    const Square pawnSquare = a == Red ? 0x68 : 0x65;
    PieceIndex centreAttacker = first(Walk{a, centre}.attackers({Horses, Cannons}));
    if (centreAttacker == 0 && pieceType[board[pawnSquare]] == ptype::Pawn && pieceSide[board[pawnSquare]] == static_cast<int>(a))
      centreAttacker = board[pawnSquare];
    ASSERT_EQ(a == Red ? redAttackerOfE4() : blackAttackerOfE5(), centreAttacker) << n;
  }
}

// The seed is fixed, so the n printed by a failure leads back to the same placement on the next
// run.
TEST(DetectorProperties, AgreeWithABoardWalk) {
  test::setStartPosition();
  std::mt19937 rng(7);
  for (int n = 0; n < 300; ++n) {
    const Placement placement = test::randomPlacement(rng);
    test::placePieces(placement, Red);
    expectWalkAgrees(n);
  }
}

// ---- mirrors ------------------------------------------------------------------

// Every detector's answer on the current position. With `swapped` the red
// member is asked where the black one stood and back, squares pass through
// `square` and answers through `piece`.
template <typename SquareMap, typename PieceMap>
std::vector<int> answers(bool swapped, SquareMap square, PieceMap piece) {
  // Entries are compared by position, so both runs must push in the same order. When swapped, the
  // first entry asks redKingCheckedBy and maps the answer back, to be set against the unswapped
  // blackKingCheckedBy.
  const bool r = !swapped;  // ask the red member where the original asks red's
  std::vector<int> out = {
      piece(r ? blackKingCheckedBy() : redKingCheckedBy()),
      piece(r ? redKingCheckedBy() : blackKingCheckedBy()),
      piece(r ? blackKingAttackedBy() : redKingAttackedBy()),
      piece(r ? redKingAttackedBy() : blackKingAttackedBy()),
      piece(r ? blackKingChariotCheck() : redKingChariotCheck()),
      piece(r ? redKingChariotCheck() : blackKingChariotCheck()),
      piece(r ? redAttackerOfE4() : blackAttackerOfE5()),
      piece(r ? blackAttackerOfE5() : redAttackerOfE4()),
  };
  // The loop runs over the unmapped squares, so an entry belongs to the same original square
  // whichever map is in use.
  for (Square t0 = kFirstPlayingSquare; t0 <= kLastPlayingSquare; ++t0) {
    if (!onBoard[t0]) continue;
    const Square t = square(t0);
    // One piece of each kind but the king for red, then the black twins 16 higher, with -1 for
    // nobody. The -1 is no piece index and must not go through `piece`.
    for (PieceIndex ignored0 : {-1, 6, 10, 8, 2, 4, 13, 22, 26, 24, 18, 20, 29}) {
      const PieceIndex ignored = ignored0 < 0 ? -1 : piece(ignored0);
      out.push_back(piece(r ? redAttackerIgnoring(t, ignored) : blackAttackerIgnoring(t, ignored)));
      out.push_back(piece(r ? blackAttackerIgnoring(t, ignored) : redAttackerIgnoring(t, ignored)));
    }
    out.push_back(piece(r ? attackedByRed(t) : attackedByBlack(t)));
    out.push_back(piece(r ? attackedByBlack(t) : attackedByRed(t)));
    out.push_back(piece(r ? redAttackerWithKing(t) : blackAttackerWithKing(t)));
    out.push_back(piece(r ? blackAttackerWithKing(t) : redAttackerWithKing(t)));
    out.push_back(piece(r ? legalRedAttackerOf(t) : legalBlackAttackerOf(t)));
    out.push_back(piece(r ? legalBlackAttackerOf(t) : legalRedAttackerOf(t)));
    out.push_back(piece(r ? redPieceAttackerOf(t) : blackPieceAttackerOf(t)));
    out.push_back(piece(r ? blackPieceAttackerOf(t) : redPieceAttackerOf(t)));
  }
  return out;
}

// Two pawns beside a square swap places in a left-right mirror, and with them
// the one found first: compare pawns by side only.
int pawnsBySide(int p) { return p > 0 && pieceType[p] == ptype::Pawn ? 100 + pieceSide[p] : p; }

// The colour mirror must match index for index. The file mirror is compared only after pawnsBySide
// has turned each pawn into 100 plus its side, a value above the highest piece index, 32.
TEST(DetectorProperties, ColourAndFileMirrorsGiveMirroredAnswers) {
  test::setStartPosition();
  std::mt19937 rng(99);
  const auto identity = [](int v) { return v; };
  for (int n = 0; n < 120; ++n) {
    const Placement placement = test::randomPlacement(rng);
    test::placePieces(placement, Red);
    // The detectors are queries: after all of them have run, the board and the ten rank masks must
    // be as before.
    const std::vector<std::int8_t> before(board, board + kSquareTableSize);
    const std::vector<std::uint16_t> ranksBefore(rankOccupancy, rankOccupancy + 10);
    const auto original = answers(false, identity, identity);
    ASSERT_EQ(std::vector<std::int8_t>(board, board + kSquareTableSize), before);
    ASSERT_EQ(std::vector<std::uint16_t>(rankOccupancy, rankOccupancy + 10), ranksBefore);

    // Colour mirroring swaps the sides, so black is to move, the red and black members trade
    // places, squares go through rankMirror and answers through colourTwin.
    test::placePieces(test::colourMirrored(placement), Black);
    ASSERT_EQ(original, answers(true, test::rankMirror, test::colourTwin)) << "colour mirror " << n;

    std::vector<int> originalPawnsBySide = original;
    std::transform(original.begin(), original.end(), originalPawnsBySide.begin(), pawnsBySide);
    test::placePieces(test::fileMirrored(placement), Red);
    auto file = answers(false, [](Square s) { return mirrorSquare[s]; }, identity);
    std::transform(file.begin(), file.end(), file.begin(), pawnsBySide);
    ASSERT_EQ(originalPawnsBySide, file) << "file mirror " << n;
  }
}

}  // namespace
}  // namespace cc
