/*
 * Adds the evaluation terms for positions with reduced material and decides how the full
 * evaluation goes on. Everything works on the shared FullEvalState: bonuses go to the two sides'
 * sums, while drawish balances shrink the common material score. evalReducedMaterial first sets
 * the winning flags, since later terms read them and one may raise them, then runs the terms and
 * finally branches on the flags. When just one side can win, winningChances weighs its prospects
 * and may end early through finish.
 */
#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/fortress_tests.h"
#include "cc_engine/evaluation/material_terms.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/position/attack_detectors.h"

namespace cc {

namespace {

// Terms are written for S (red in the rules) against O; black's twin reads
// every named square with the rank mirrored.
template <Side S>
constexpr Side O = opponent(S);

template <Side S>
std::int32_t contemptOf() {
  if constexpr (S == Red) return contemptRed;
  else return contemptBlack;
}

template <Side S>
void zonePawnBonus(FullEvalState& e) {
  const int z = e.pawnsInZone<S>();
  const SideMaterial& m = e.mat<S>();
  if (z <= 0 || (m.chariots == 0 && m.majors < 2)) return;
  std::int32_t v = 30 * z;
  // The comparison adds 1 when an enemy advisor is missing. Three zone pawns against one advisor
  // give 90 + 50 + 33 = 173.
  if (z >= 2) v += 25 * (1 + (e.mat<O<S>>().advisors < 2));
  if (z >= 3) v += 33;
  e.sum<S>() += v;
}

// Horses and cannons together against a single kind of minor piece.
template <Side S>
void mixedMajors(FullEvalState& e) {
  const SideMaterial &m = e.mat<S>(), &o = e.mat<O<S>>();
  // The opponent may have up to two cannons or up to two horses, but not both kinds; having
  // neither also passes.
  const bool oneKind = (o.cannons <= 2 && o.horses == 0) || (o.cannons == 0 && o.horses <= 2);
  if (!oneKind || o.chariots > 1 || o.chariots > m.chariots || m.cannons < 1 || m.horses < 1)
    return;
  e.sum<S>() += 25 * m.chariots;
  // Against two cannons without a chariot, a side with one chariot and both elephants collects 25
  // + 50 + 25 = 100 in all.
  if (o.cannons == 2 && o.chariots == 0) e.sum<S>() += 50 * (m.chariots > 0) + 25 * (m.elephants == 2);
}

// Side S left with cannons as its only majors and little material: the other
// side's winning chances grow.
template <Side S>
void cannonsAlone(FullEvalState& e) {
  constexpr Side W = O<S>;
  const SideMaterial &m = e.mat<S>(), &w = e.mat<W>();
  // Reads the winning flag of the other side, so evalReducedMaterial must have set the flags
  // before this runs.
  if (e.phaseValue[S] > 15 || e.winning[W] != 1 || w.majors < 1 || m.horses != 0 ||
      m.chariots != 0 || m.cannons <= 0)
    return;
  // A phase value of 12 against a side without pawns yields 36 + 100 = 136, provided a chariot, or
  // a horse facing an incomplete guard, is there to use it.
  const std::int32_t wpv = e.phaseValue[W];
  if (wpv > 11 && (w.chariots > 0 || (w.horses > 0 && (m.elephants < 2 || m.advisors < 2))))
    e.sum<W>() += 3 * wpv + (m.pawns == 0 ? 100 : 0);
  // The winner's advisors on the palace centre and one side square.
  if (e.pawnsInZone<S>() == 0 && holdsKind<W>(FileE, 1, kind::RedAdvisor, W) &&
      (holdsKind<W>(FileF, 2, kind::RedAdvisor, W) || holdsKind<W>(FileD, 2, kind::RedAdvisor, W)))
    e.sum<W>() += 33;
}

template <Side S>
void twoPawnsDeep(FullEvalState& e) {
  // countPawnsAbove takes off held-back pawns, so two pawns on the board may not be enough. The
  // bonus is 100 against no advisors and 0 against two.
  if (e.pawnsInZone<S>() >= 2 && countPawnsAbove<S>(1) >= 2 && countPawnsAbove<S>(3) >= 1)
    e.sum<S>() += 50 * (2 - e.mat<O<S>>().advisors);
}

void loneChariotSide(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  // At most one of the branches below applies, and the side with the chariot may be one major
  // short, but not two.
  if (r.majors > 4 || b.majors > 4) return;
  if (b.chariots > 0 && r.chariots == 0 && r.majors <= b.majors + 1)
    e.record.blackSum += 33 + (b.pawns > 0 ? 50 : 0);
  else if (r.chariots > 0 && b.chariots == 0 && b.majors <= r.majors + 1)
    e.record.redSum += 33 + (r.pawns > 0 ? 50 : 0);
}

// Phase 0, S's view.
template <Side S>
void endgameSideTerms(FullEvalState& e) {
  constexpr Side Op = O<S>;
  const SideMaterial &m = e.mat<S>(), &o = e.mat<Op>();
  // Cannons without pawns against a full defence.
  if (m.majors == m.cannons && m.cannons > 0 && m.pawns <= 1 && o.guards() == 4) {
    e.sum<S>() -= 50;
    // With no pawn left, a single cannon costs 50 + 75 = 125 in all and two cannons 50 + 25 = 75;
    // with one pawn only the first 50 is lost.
    if (m.pawns == 0) e.sum<S>() -= m.cannons == 1 ? 75 : 25;
  }
  // An advisor on the palace centre facing an enemy pawn on the back rank.
  if (holdsKind<S>(FileE, 1, kind::RedAdvisor, S) && holdsKind<S>(FileE, 0, kind::RedPawn, Op)) e.sum<S>() += 33;
  // Without chariots the guards count for the side short of majors.
  if (m.chariots == 0 && o.chariots == 0 && o.majors <= 2) {
    const int d = o.majors <= 1 ? 4 : 6;
    e.sum<Op>() += (m.elephants - o.elephants) * 195 / d + (m.advisors - o.advisors) * 185 / d;
  }
  if (o.majors <= 3 && m.chariots >= 1 && m.horses >= 1 && m.cannons >= 1 && o.chariots == 0)
    e.sum<S>() += 50;
  // A lone chariot against chariot and horse.
  if (m.majors == 1 && m.chariots == 1 && o.chariots == 1 && o.horses == 1) {
    if (m.pawns == 0 && o.pawns == 0 && m.guards() >= 3) e.material /= 2;
    // The missing advisors of the lone chariot's side count for the attacker: none left gives 100,
    // and a horse on post raises it to 150.
    e.sum<Op>() += 50 * (2 - m.advisors) + (e.horsesOnPost<Op>() > 0 ? 50 : 0);
  }
  // Without pawns, two elephants give the defender 150 back, which offsets the attacker's 100 for
  // two missing advisors.
  if (m.pawns == 0 && o.pawns == 0 && m.majors == 1 && m.chariots == 1 && o.majors == 2 &&
      o.chariots == 1 && o.horses == 1 && m.elephants == 2)
    e.sum<S>() += 150;
}

void endgameTerms(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  // The cannon term needs its own order: red's side, then black's.
  endgameSideTerms<Red>(e);
  endgameSideTerms<Black>(e);
  // Only the side without a chariot pays, 25 for each pawn, and only while the other side still
  // has one.
  if (r.chariots == 0 && b.chariots > 0) e.record.redSum -= 25 * r.pawns;
  else if (b.chariots == 0 && r.chariots > 0) e.record.blackSum -= 25 * b.pawns;
  const bool noChariots = r.chariots == 0 && b.chariots == 0;
  const bool noPawns = r.pawns == 0 && b.pawns == 0;
  const int rMinor = r.cannons + r.horses, bMinor = b.cannons + b.horses;
  // One horse or cannon with both elephants against at most two such pieces is hard to win, so the
  // material score is pulled towards zero for whichever side leads.
  if (noChariots && ((bMinor <= 2 && rMinor == 1 && r.elephants == 2) ||
                     (rMinor <= 2 && bMinor == 1 && b.elephants == 2))) {
    if (noPawns) {
      e.material /= 2;
    } else if ((r.majors < b.majors && (b.pawns == 0 || (b.pawns == 1 && r.advisors > 0)) &&
                r.pawns <= 1) ||
               (r.majors > b.majors && (r.pawns == 0 || (r.pawns == 1 && b.advisors > 0)) &&
                b.pawns <= 1)) {
      // Taking off a quarter works for either sign: 200 becomes 150 and -200 becomes -150.
      e.material -= e.material / 4;
    }
  }
  // This can follow the halving above. With one horse, two advisors and two elephants each and no
  // pawns, 300 becomes 150 and then 100.
  if (r.majors <= 2 && b.majors <= 2 && noChariots && r.cannons == 0 && b.cannons == 0 &&
      r.horses == b.horses && r.advisors == 2 && b.advisors == 2 && r.pawns <= 2 &&
      b.pawns <= 2 && r.pawns - b.pawns <= 1 && b.pawns - r.pawns <= 1)
    e.material = 2 * e.material / 3;
}

// The defence against a chariot on the palace file: the advisors on the
// centre and a corner with elephants on the far side. Side S defends.
template <Side S>
void palaceFileDefence(FullEvalState& e) {
  for (int corner : {FileD, FileF}) {
    if (!holdsKind<S>(corner, 0, kind::RedAdvisor, S)) continue;
    // The elephants are looked for on the wing away from the advisor's corner: for d, files g and
    // i; for f, files c and a.
    const int elephantFile = corner == FileD ? FileG : FileC;
    const int edgeFile = corner == FileD ? FileI : FileA;
    std::int32_t v = 100;
    if (holdsKind<S>(elephantFile, 0, kind::RedElephant, S)) {
      v += 100;
      // The edge elephant counts only together with the one on the back rank, so the value is 100,
      // 200 or 400.
      if (holdsKind<S>(edgeFile, 2, kind::RedElephant, S)) v += 200;
    }
    e.sum<S>() += v;
    // Raising the flag here changes the branch taken at the end of evalReducedMaterial, which is
    // why chariotDuel must run before that choice.
    e.winning[S] = 1;
  }
}

void chariotDuel(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  if (r.majors != 1 || r.chariots != 1 || b.majors != 1 || b.chariots != 1) return;
  // A side is quiet with no pawns, or with at most two of which none has pawn rank 2 to 5.
  const bool redQuiet = r.pawns == 0 || (r.pawns <= 2 && countAdvancedPawns<Red>() == 0);
  const bool blackQuiet = b.pawns == 0 || (b.pawns <= 2 && countAdvancedPawns<Black>() == 0);
  if (!redQuiet || !blackQuiet) return;
  e.material /= 3;
  // Once red's chariot stands on e9 against two black advisors, the red defence below is not
  // tried, even if black has no advisor on the palace centre.
  if (b.advisors == 2 && holdsKind<Red>(FileE, 9, kind::RedChariot, Red)) {
    if (holdsKind<Black>(FileE, 1, kind::RedAdvisor, Black)) palaceFileDefence<Black>(e);
  } else if (holdsKind<Red>(FileE, 0, kind::RedChariot, Black) &&
             holdsKind<Red>(FileE, 1, kind::RedAdvisor, Red)) {
    palaceFileDefence<Red>(e);
  }
}

template <Side S>
void pieceCountTerms(FullEvalState& e) {
  constexpr Side Op = O<S>;
  const SideMaterial &m = e.mat<S>(), &o = e.mat<Op>();
  // Chariot and cannon against a side without cannon.
  if (o.cannons == 0 && m.chariots > 0 && m.chariots >= o.chariots && m.cannons > 0 &&
      m.cannons >= o.horses)
    e.sum<S>() += (e.horsesOnPost<Op>() == 0 ? 25 : 0) + (m.chariots == 2 ? 50 : 0) +
                  25 * e.pawnsInZone<S>();
  // Chariot and cannon against two cannons.
  if (o.chariots == 0 && o.horses == 0 && o.cannons == 2 && m.chariots == 1 && m.cannons == 1 &&
      m.horses == 0)
    e.sum<S>() += m.pawns > o.pawns ? 250 : 150;
  // A chariot with pawns against a side without chariot and pawns.
  if (o.chariots == 0 && m.chariots > 0 && o.pawns == 0 &&
      (o.horses + o.cannons <= 2 || o.horses + o.cannons <= m.majors + 1) && m.pawns > 0) {
    // With two advanced pawns out of three, an own advisor and no enemy advisors, this comes to
    // 200 + 100 + 50 + 150 = 500. Without an advanced pawn the enemy's missing advisors earn
    // nothing.
    const int n = countAdvancedPawns<S>();
    if (n > 0) e.sum<S>() += 100 * (2 - o.advisors) + 50 * n;
    e.sum<S>() += (m.advisors > 0 ? 50 : 0) + 50 * m.pawns;
  }
}

void chariotAndCannonEach(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  if (r.cannons != 1 || r.chariots != 1 || r.horses != 0 || b.cannons != 1 || b.chariots != 1 ||
      b.horses != 0)
    return;
  // Both sides get their terms under the same condition, so equal pawns cancel out and only a
  // surplus shows. Advisors count only against a palace stripped of all its guards.
  e.record.redSum += (b.advisors == 0 && b.elephants == 0 ? 50 * r.advisors : 0) + 50 * r.pawns;
  e.record.blackSum += (r.advisors == 0 && r.elephants == 0 ? 50 * b.advisors : 0) + 50 * b.pawns;
}

// Pawns weighed by how far they came and how many more a side has.
template <Side S>
void pawnWeight(FullEvalState& e, int nOwn, int nEnemy) {
  constexpr Side Op = O<S>;
  const SideMaterial &m = e.mat<S>(), &o = e.mat<Op>();
  // The first branch needs an advanced pawn and enough pieces to support it; a side that fails
  // this can still score below for having more pawns.
  if (nOwn > 0 && (m.chariots > 0 || o.chariots == 0) &&
      ((m.majors >= o.majors && m.chariots >= o.chariots) ||
       (o.chariots == 0 && m.majors + 1 >= o.majors))) {
    std::int32_t wingA = 0, centre = 0, wingI = 0;
    countPawnsByZone<S>(wingA, centre, wingI);
    // A pawn on the centre file satisfies both halves, so one pawn there already counts as spread.
    const int spread = wingA + centre >= 1 && centre + wingI >= 1;
    const int f = o.majors <= m.majors && o.majors <= 2;
    // A surplus of three passes both comparisons and counts twice. Four pawns to one, two of them
    // advanced against none, one in the zone, spread, and two enemy majors matched by own ones
    // give 200 + 40 + 25 + 40 = 305.
    std::int32_t v = 25 * m.pawns * ((m.pawns >= o.pawns + 3) + (m.pawns >= o.pawns + 2)) +
                     f * (nOwn > nEnemy ? 20 * nOwn : 0) + 25 * e.pawnsInZone<S>() +
                     20 * spread * nOwn;
    // Enough advisors to match the advanced pawns cut the value by a third: 305 becomes 203.
    if (nOwn <= o.advisors) v = 2 * v / 3;
    e.sum<S>() += v;
  } else if (m.pawns > o.pawns) {
    const int w = o.elephants < 2 || o.advisors < 2;
    // A missing enemy guard doubles the surplus terms, so three extra pawns give 66 + 32 = 98. The
    // last term is negative when the enemy has more advanced pawns.
    e.sum<S>() += 25 * (e.phaseValue[S] >= e.phaseValue[Op]) +
                  33 * (1 + w) * (m.pawns >= o.pawns + 3) +
                  16 * (1 + w) * (m.pawns >= o.pawns + 2) + 20 * (nOwn - nEnemy);
  }
}

template <Side S>
void pawnsAgainstNoAdvisors(FullEvalState& e, int nOwn) {
  constexpr Side Op = O<S>;
  const SideMaterial &m = e.mat<S>(), &o = e.mat<Op>();
  // Each advanced pawn is worth 33 for an own chariot and 33 more for a major without a lag in
  // phase value, so two pawns can give 132.
  if (nOwn > 0 && o.advisors == 0)
    e.sum<S>() += nOwn * (33 * (m.chariots > 0) +
                          33 * (m.majors > 0 && e.phaseValue[S] >= e.phaseValue[Op]));
}

void pawnWeights(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  const bool applies = ((b.majors <= 3 || (b.majors == 4 && b.chariots == 0)) && r.majors <= 3) ||
                       (r.majors <= 4 && r.chariots == 0);
  if (!applies) return;
  const int nR = countAdvancedPawns<Red>(), nB = countAdvancedPawns<Black>();
  // The advanced counts are taken once and passed crosswise, because each side's weight depends on
  // both.
  pawnWeight<Red>(e, nR, nB);
  pawnWeight<Black>(e, nB, nR);
  pawnsAgainstNoAdvisors<Red>(e, nR);
  pawnsAgainstNoAdvisors<Black>(e, nB);
}

// W can still win and L cannot.
template <Side W>
FullEvalNext winningChances(FullEvalState& e) {
  constexpr Side L = O<W>;
  const SideMaterial &w = e.mat<W>(), &l = e.mat<L>();
  const Square loserKing = kingSquareOf<L>();
  e.sum<W>() += 25 + (w.majors > 1 ? 50 : 0);
  // A single horse or cannon with at most one pawn, facing at least one major, needs a concrete
  // chance; stronger attackers skip this block.
  if (w.majors == 1 && (w.horses == 1 || w.cannons == 1) && w.pawns <= 1 && l.majors > 0) {
    bool chance = false;
    if (w.horses == 1) {
      const Square e8 = redFormSquare<W>(FileE, 8);
      if (holdsKind<W>(FileE, 8, kind::RedPawn, W) && l.advisors == 0 &&
          (loserKing == redFormSquare<W>(FileD, 9) || loserKing == redFormSquare<W>(FileF, 9)) &&
          attackedBy<L>(e8) == 0 && e.horsesOnPost<W>() > 0) {
        e.sum<W>() += 100;
        chance = true;
      }
      // With no advisors or chariot to defend, a pawn counts as a chance on rank 8 or on a rank it
      // can still advance from towards the king, as seen from the winning side.
      if (l.advisors == 0 && w.pawns > 0 && l.chariots == 0 &&
          findPawn<W>([loserKing](Square sq) {
            return ownRank<W>(sq) == 8 || ownRank<W>(sq) < ownRank<W>(loserKing);
          }) != 0)
        chance = true;
      // The pawn must stand beside the centre on the side away from the last advisor: f8 with the
      // advisor on d9, or d8 with it on f9.
      if (l.advisors == 1 && loserKing == redFormSquare<W>(FileE, 9) &&
          e.horsesOnPost<W>() > 0 &&
          ((holdsKind<W>(FileF, 8, kind::RedPawn, W) && holdsKind<W>(FileD, 9, kind::RedAdvisor, L)) ||
           (holdsKind<W>(FileD, 8, kind::RedPawn, W) && holdsKind<W>(FileF, 9, kind::RedAdvisor, L))))
        chance = true;
      const bool exception = l.elephants == 0 && l.advisors == 1 && e.hasPawnsAbove<W>(2);
      // Returning here skips the contempt and phase terms below, but what was already added to the
      // sums stays.
      if (!exception && !chance) return e.finish(1, 3);
    }
    if (w.cannons > 0 && w.advisors > 0 && l.majors == 1 && l.horses > 0) e.material /= 2;
  }
  // A bare king with an enemy pawn still in front of it: once, however many.
  if (l.majors == 0 && l.pawns == 0 && l.advisors == 0 && l.elephants == 0 && w.pawns > 0 &&
      findPawn<W>([loserKing](Square sq) { return ownRank<W>(sq) < ownRank<W>(loserKing); }) != 0)
    e.sum<W>() += 1500;
  // Too little to force a win: one major, two against full guards unless only the winner has a
  // chariot, or two cannons without pawns. Such a side gets only its contempt and 33.
  if (w.majors <= 1 ||
      (w.majors == 2 && l.hasFullGuards() && !(w.chariots > 0 && l.chariots == 0)) ||
      (w.majors == 2 && w.cannons == 2 && w.pawns == 0)) {
    e.sum<W>() += contemptOf<W>() + 33;
  } else if (e.phaseValue[W] <= e.phaseValue[L] + 1) {
    return e.finish(1, 2);
  } else {
    // Here the phase value leads by at least 2. A lead above 5 with a chariot gives 150, any other
    // 50.
    e.sum<W>() += e.phaseValue[W] > e.phaseValue[L] + 5 && w.chariots > 0 ? 150 : 50;
  }
  return FullEvalNext::Continue;
}

}  // namespace

// A separate entry point: evalReducedMaterial does not add this bonus itself, so the caller
// decides when it applies.
void addZonePawnBonus(FullEvalState& e) {
  zonePawnBonus<Red>(e);
  zonePawnBonus<Black>(e);
}

FullEvalNext evalReducedMaterial(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  // Three majors settle the question at once; the detailed material test is asked only below that.
  e.winning[Red] = r.majors >= 3 ? 1 : redHasWinningMaterial();
  e.winning[Black] = b.majors >= 3 ? 1 : blackHasWinningMaterial();
  mixedMajors<Red>(e);
  mixedMajors<Black>(e);
  cannonsAlone<Red>(e);
  cannonsAlone<Black>(e);
  twoPawnsDeep<Red>(e);
  twoPawnsDeep<Black>(e);
  loneChariotSide(e);
  if (e.phase == 0) endgameTerms(e);
  chariotDuel(e);
  pieceCountTerms<Red>(e);
  pieceCountTerms<Black>(e);
  chariotAndCannonEach(e);
  pawnWeights(e);
  // The flags are read again after all the terms. Two zeros leave through the drawish exit, while
  // two ones go on with the normal evaluation.
  if (e.winning[Red] == 0 && e.winning[Black] == 1) return winningChances<Black>(e);
  if (e.winning[Black] == 0 && e.winning[Red] == 1) return winningChances<Red>(e);
  if (e.winning[Red] == 0 && e.winning[Black] == 0) return FullEvalNext::DrawishExit;
  return FullEvalNext::Continue;
}

}  // namespace cc
