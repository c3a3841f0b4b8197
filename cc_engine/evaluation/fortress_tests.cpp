#include "cc_engine/evaluation/fortress_tests.h"

#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/movement_rules.h"

namespace cc {

namespace {

// Squares below are named as red's fortress sees them; black's reads them
// with the ranks mirrored.
template <Side D>
bool holds(int file, int rank, PieceKind redKind) {
  return holdsKind<D>(file, rank, redKind, D);
}

template <Side D>
bool kingOn(int file, int rank) {
  return kingSquareOf<D>() == redFormSquare<D>(file, rank);
}

// A guard the enemy horses, cannons, chariots or pawns attack and that no
// piece of D could take back on. The enemy advisors and elephants never reach
// D's half, so they are not asked.
template <Side D>
bool hangs(PieceIndex guard) {
  const Square at = posPiece[guard];
  return attackedBy<opponent(D)>(at) != 0 && findDefenderOf<D>(at) == 0;
}

// Elephant 1 is looked at first; the second one only when the first is
// attacked and defended.
template <Side D>
bool anElephantHangs() {
  const PieceIndex first = pieceOf<D>(piece::RedElephant1);
  if (attackedBy<opponent(D)>(posPiece[first]) == 0) return false;
  if (findDefenderOf<D>(posPiece[first]) == 0) return true;
  return hangs<D>(pieceOf<D>(piece::RedElephant2));
}

template <Side D>
bool anAdvisorHangs() {
  return hangs<D>(pieceOf<D>(piece::RedAdvisor1)) || hangs<D>(pieceOf<D>(piece::RedAdvisor2));
}

// Elephants on e2 and c0 or g0 cover each other.
template <Side D>
bool elephantsLinked() {
  return holds<D>(FileE, 2, kind::RedElephant) &&
         (holds<D>(FileC, 0, kind::RedElephant) || holds<D>(FileG, 0, kind::RedElephant));
}

template <Side D>
bool hasFourGuards() {
  const SideMaterial m = materialOf<D>();
  return m.advisors + m.elephants == 4;
}

// The chariot of `side` that a test looks at: the first when it is on the
// board, else the second, which may be captured too.
template <Side side>
PieceIndex chariotToWatch() {
  const PieceIndex first = pieceOf<side>(piece::RedChariot1);
  return posPiece[first] != 0 ? first : first + 1;
}

// Chariot Q and king `runner` both on one wing (files f..i, or a..d), the
// king's file open up to `end`, and Q with a crossing square on `target`'s
// rank; the square found, or 0.
Square wingCrossing(PieceIndex q, PieceIndex runner, PieceIndex target, int wingEndFile,
                    Square end) {
  const Square qSq = posPiece[q], runnerSq = posPiece[runner];
  if (qSq == 0 || runnerSq == 0) return 0;  // a captured chariot has no file
  const bool rightWing = wingEndFile == FileF;
  const auto onWing = [rightWing](Square s) {
    return rightWing ? fileOf(s) >= FileF : fileOf(s) <= FileD;
  };
  if (!onWing(qSq) || !onWing(runnerSq)) return 0;
  if (!canSlideTo(runner, end)) return 0;
  Square cross = 0;
  findChariotCrossSquare(target, q, cross);
  return cross;
}

}  // namespace

template <Side D>
int isFortressIntact() {
  if (!hasFourGuards<D>()) return 0;
  if (!elephantsLinked<D>()) {
    if (anElephantHangs<D>()) return 0;
    const bool advisorsLinked =
        holds<D>(FileE, 1, kind::RedAdvisor) &&
        (holds<D>(FileD, 0, kind::RedAdvisor) || holds<D>(FileF, 0, kind::RedAdvisor));
    if (!advisorsLinked && anAdvisorHangs<D>()) return 0;
  }
  // Red only: its king and chariot may already have a mating line on the
  // black king at home, which the fortress does not outweigh.
  if constexpr (D == Red) {
    if (kingSquareOf<Black>() == squareAt(FileE, 9)) {
      const PieceIndex q = chariotToWatch<Red>();
      if (wingCrossing(q, piece::RedKing, piece::BlackKing, FileF, squareAt(FileF, 9)) != 0)
        return 0;
      if (wingCrossing(q, piece::RedKing, piece::BlackKing, FileD, squareAt(FileD, 9)) != 0)
        return 0;
    }
  }
  return 1;
}

template <Side D>
int isFortressHolding() {
  constexpr Side A = opponent(D);
  if (!hasFourGuards<D>()) return 0;
  const bool centreAdvisor = holds<D>(FileE, 1, kind::RedAdvisor);
  if (kingOn<D>(FileE, 0) && holds<D>(FileE, 2, kind::RedElephant) && centreAdvisor) {
    if ((holds<D>(FileC, 0, kind::RedElephant) && holds<D>(FileF, 2, kind::RedAdvisor)) ||
        (holds<D>(FileG, 0, kind::RedElephant) && holds<D>(FileD, 2, kind::RedAdvisor)))
      return 1;
  }
  if (centreAdvisor &&
      (holds<D>(FileD, 2, kind::RedAdvisor) || holds<D>(FileF, 2, kind::RedAdvisor))) {
    for (PieceIndex guard = piece::RedAdvisor1; guard <= piece::RedElephant2; ++guard)
      if (seeSquare(posPiece[pieceOf<D>(guard)], A) > 0) return 0;
    Square attack1 = 0, attack2 = 0;
    findAttackSquares(pieceOf<D>(piece::RedKing), chariotToWatch<A>(), attack1, attack2);
    for (Square s : {attack1, attack2})
      if (s != 0 && attackerIgnoring<D>(s, -1) == 0) return 0;
  }
  if (!elephantsLinked<D>()) {
    if (anElephantHangs<D>()) return 0;
    // Advisors on e1 and a back corner: with the king in the other corner
    // nothing can break in; with the king on e0 only its line is left to look
    // at, and the advisors are not examined.
    bool advisorsSettled = false;
    for (int corner : {FileD, FileF}) {
      if (!centreAdvisor || !holds<D>(corner, 0, kind::RedAdvisor)) continue;
      if (kingOn<D>(FileE, 0)) advisorsSettled = true;
      else if (kingOn<D>(corner == FileD ? FileF : FileD, 0)) return 1;
    }
    if (!advisorsSettled && anAdvisorHangs<D>()) return 0;
  }
  if (!kingOn<D>(FileE, 0)) return 1;
  // The enemy king on one wing with an open file down to D's back rank, and
  // the enemy chariot with an undefended square on D's king's rank.
  const PieceIndex q = chariotToWatch<A>();
  const PieceIndex enemyKing = pieceOf<A>(piece::RedKing), king = pieceOf<D>(piece::RedKing);
  for (int wing : {FileF, FileD}) {
    const Square cross = wingCrossing(q, enemyKing, king, wing, redFormSquare<D>(wing, 0));
    if (cross != 0 && findDefenderOf<D>(cross) == 0) return 0;
  }
  return 1;
}

template int isFortressIntact<Red>();
template int isFortressIntact<Black>();
template int isFortressHolding<Red>();
template int isFortressHolding<Black>();

}  // namespace cc
