/*
 * Judges whether side S still has enough material to win, answering 1 or 0. hasWinningMaterial
 * takes a snapshot of both sides in an Attack and passes it to one rule set picked by S's majors:
 * none, a lone horse, a lone pawnless chariot or a lone cannon. Other mixes count as winning
 * without further tests. Within a rule set the first matching test decides, so later tests rely on
 * the cases already ruled out.
 */
#include "cc_engine/evaluation/fortress_tests.h"
#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/position/movement_rules.h"

namespace cc {

namespace {

// Rules are written for S = red attacking the black king; black's twin reads
// every named square with the rank mirrored.
template <Side S>
struct Attack {
  static constexpr Side O = opponent(S);
  SideMaterial own = materialOf<S>();
  SideMaterial enemy = materialOf<O>();
  // Must stay declared before kingRow, whose initializer reads it. For red attacking, a black king
  // on e8 gives kingRow 9 - 8 = 1.
  Square king = kingSquareOf<O>();  // the defending king
  // Ranks between the defending king and its back rank (0 on it).
  int kingRow = 9 - ownRank<S>(king);

  bool kingOnRank(int rank) const { return ownRank<S>(king) == rank; }
  bool kingOnFile(int file) const { return fileOf(king) == file; }
  bool kingOn(int file, int rank) const { return king == redFormSquare<S>(file, rank); }
  bool ownOn(int file, int rank, PieceKind k) const { return holdsKind<S>(file, rank, k, S); }
  bool enemyOn(int file, int rank, PieceKind k) const { return holdsKind<S>(file, rank, k, O); }
  bool empty(int file, int rank) const { return board[redFormSquare<S>(file, rank)] == 0; }
  bool enemyHasAnything() const {
    return enemy.majors > 0 || enemy.pawns > 0 || enemy.advisors > 0 || enemy.elephants > 0;
  }
};

template <Side S>
int pawnsOnly(const Attack<S>& a) {
  const SideMaterial &m = a.own, &e = a.enemy;
  if (m.pawns <= 2 && e.advisors == 2 && (e.elephants > 0 || e.majors > 0)) return 0;
  // Reached by zero pawns against weaker guards: with no major either, the answer is 0 even
  // against a bare king.
  if (m.pawns == 0) return 0;
  const int n = countPawnsAbove<S>(a.kingRow);
  if (e.advisors == 2 && e.elephants == 2 && n <= 2) return 0;
  if (countPawnsAbove<S>(0) <= 1) {
    if (e.majors > 0) return 0;
    if (m.pawns == 1 && (e.advisors > 0 || e.elephants > 0 || e.pawns > 0)) return 0;
  }
  if (n <= 1 && m.pawns <= 1 && !a.kingOnRank(9) && a.enemyHasAnything()) return 0;
  if (n == 0 && e.majors > 0) return 0;
  return 1;
}

template <Side S>
int loneHorse(const Attack<S>& a) {
  const SideMaterial &m = a.own, &e = a.enemy;
  // Comes before the pawn test so that a horse without pawns still wins against a bare king.
  if (!a.enemyHasAnything()) return 1;
  if (m.pawns == 0) return 0;
  if (m.pawns <= 2 && e.majors > 0) {
    if (m.pawns == 1 && e.advisors == 2) return 0;
    if ((e.cannons > 0 || e.chariots > 0) && countPawnsAbove<S>(a.kingRow) == 0) return 0;
  }
  // Two advisors and one elephant give 1 here, but the same guards with a major beside them
  // already gave 0 above.
  if (m.pawns == 1) return e.advisors == 2 && e.elephants == 2 ? 0 : 1;
  if (m.pawns >= 3) return 1;
  // Two pawns: a pawn on the elephants' file with both elephant eyes guarded.
  const bool gWing = a.ownOn(FileG, 4, kind::RedPawn) && a.enemyOn(FileI, 7, kind::RedElephant) &&
                     a.enemyOn(FileE, 7, kind::RedElephant) &&
                     (a.empty(FileF, 6) || a.empty(FileH, 6));
  const bool cWing = a.ownOn(FileC, 4, kind::RedPawn) && a.enemyOn(FileA, 7, kind::RedElephant) &&
                     a.enemyOn(FileE, 7, kind::RedElephant) &&
                     (a.empty(FileB, 6) || a.empty(FileD, 6));
  if (gWing && countPawnsAbove<S>(3) <= 1) return 0;
  if (cWing && countPawnsAbove<S>(3) <= 1) return 0;
  if (e.elephants == 0 && (firstPawnAbove<S>(1) != 0 || e.pawns == 0)) return 1;
  return countPawnsNotOnLastRank<S>() > 0 ? 1 : 0;
}

template <Side S>
int loneChariot(const Attack<S>& a) {
  constexpr Side O = Attack<S>::O;
  const SideMaterial& e = a.enemy;
  if (e.hasFullGuards() && isFortressHolding<O>()) return 0;
  if (e.chariots == 0) return 1;
  // A chariot under its king on the king's file holds it, unless the king is
  // at home with the chariot right in front.
  for (PieceIndex r = pieceOf<O>(piece::RedChariot1); r <= pieceOf<O>(piece::RedChariot2); ++r) {
    const Square at = posPiece[r];
    // A captured chariot has square 0 and is skipped, as is one standing behind its king from S's
    // view.
    if (at == 0 || fileOf(at) != fileOf(a.king) || ownRank<S>(at) >= ownRank<S>(a.king)) continue;
    if (!a.kingOnRank(9) && !a.kingOnRank(8)) continue;
    // In red's view, with the king on e9 a chariot on e8 is passed over and one on e7 gives 0;
    // with the king on e8, a chariot on e7 gives 0.
    if (a.kingOnRank(9) && ownRank<S>(at) == 8) continue;
    return 0;
  }
  return 1;
}

template <Side S>
int loneCannon(const Attack<S>& a) {
  constexpr Side O = Attack<S>::O;
  const SideMaterial &m = a.own, &e = a.enemy;
  if (m.advisors == 0) {
    if (m.pawns == 0) return 0;
    if (m.pawns == 1 && e.elephants == 2) return 0;
    if (firstPawnAbove<S>(1) == 0) return 0;
  }
  if (e.hasFullGuards() && m.pawns <= 2 && a.kingOn(FileE, 9) &&
      (a.empty(FileE, 8) || (a.empty(FileD, 9) && a.empty(FileF, 9)))) {
    // Two exceptions keep the win open against full guards: a defender without majors whose pawn
    // count here is zero, or two own pawns side by side on f8 and g8 or on c8 and d8.
    const bool bareDefence = e.majors == 0 && countPawnsAbove<O>(3) == 0;
    const bool pawnPair = (a.ownOn(FileF, 8, kind::RedPawn) && a.ownOn(FileG, 8, kind::RedPawn)) ||
                          (a.ownOn(FileC, 8, kind::RedPawn) && a.ownOn(FileD, 8, kind::RedPawn));
    if (!bareDefence && !pawnPair) return 0;
  }
  if (m.advisors == 0 && m.pawns <= 1 && !a.kingOnRank(9) && e.advisors > 0 && e.elephants > 0)
    return 0;
  if (m.pawns == 0) {
    // A pawnless cannon needs an own advisor, and a complete enemy pair of either advisors or
    // elephants is enough to hold it.
    if (m.advisors == 0 || e.advisors == 2 || e.elephants == 2) return 0;
    // The enemy cannon on the king's file, facing it with nothing between,
    // shields the king, except from e8 with an advisor behind on the corner.
    const PieceIndex first = pieceOf<O>(piece::RedCannon1);
    // Falls to the second cannon when the first is captured; if both are gone the square is 0 and
    // the shield test is skipped.
    const PieceIndex q = posPiece[first] != 0 ? first : first + 1;
    const Square qSq = posPiece[q];
    if (qSq != 0 && isFileClear(qSq, a.king)) {
      const bool cornerAdvisor =
          a.enemyOn(FileD, 9, kind::RedAdvisor) || a.enemyOn(FileF, 9, kind::RedAdvisor);
      if (!(qSq == redFormSquare<S>(FileE, 8) && cornerAdvisor)) return 0;
    }
  }
  if (m.pawns == 1 && m.advisors == 0) {
    // With no own elephants either, cannon and pawn get past this point only against a bare king.
    if (m.elephants == 0) {
      if (a.enemyHasAnything()) return 0;
    } else if (e.elephants >= 1 && (a.kingOnFile(FileD) || a.kingOnFile(FileF))) {
      const bool pawnAtTheEnd = findPawn<S>([](Square sq) {
                                  const int r = ownRank<S>(sq);
                                  return r == 8 || r == 9;
                                }) != 0;
      if (pawnAtTheEnd) return 0;
    }
  }
  if (m.pawns >= 2 && e.majors == 0) return 1;
  if (countPawnsAbove<S>(0) >= 2) return 1;
  // Matters only when S has a pawn: a pawnless cannon facing two advisors has already returned 0.
  if ((e.elephants == 2 || (e.elephants == 1 && e.majors > 0)) && e.advisors == 2 &&
      a.enemyOn(FileE, 7, kind::RedElephant))
    return 0;
  return 1;
}

}  // namespace

template <Side S>
int hasWinningMaterial() {
  const Attack<S> a;
  const SideMaterial& m = a.own;
  if (m.majors == 0) return pawnsOnly(a);
  if (m.horses == 1 && m.cannons == 0 && m.chariots == 0) return loneHorse(a);
  if (m.chariots == 1 && m.pawns == 0 && m.horses == 0 && m.cannons == 0) return loneChariot(a);
  if (m.cannons == 1 && m.horses == 0 && m.chariots == 0) return loneCannon(a);
  // A chariot with one pawn, or two horses, ends here whatever guards the enemy has.
  return 1;
}

template int hasWinningMaterial<Red>();
template int hasWinningMaterial<Black>();

}  // namespace cc
