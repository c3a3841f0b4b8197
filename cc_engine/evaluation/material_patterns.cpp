#include "cc_engine/evaluation/material_patterns.h"

#include "cc_engine/evaluation/fortress_tests.h"
#include "cc_engine/evaluation/palace/classic_defence.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/evaluation/piece_counters.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/line_tests.h"

namespace cc {

namespace {

using Next = FullEvalNext;

// Terms are written for S (red in the rules); black's twin reads every named
// square with the rank mirrored.
template <Side S>
bool anyAt(std::initializer_list<int> files, int rank, PieceKind redKind, Side owner) {
  for (int f : files)
    if (holdsKind<S>(f, rank, redKind, owner)) return true;
  return false;
}

// The piece of S of a kind that may have two: the first on the board, else
// the second (which may be off the board too).
template <Side S>
PieceIndex firstOf(PieceIndex redFirst) {
  const PieceIndex p = pieceOf<S>(redFirst);
  return posPiece[p] != 0 ? p : p + 1;
}

template <Side S>
void twoChariotsEach(FullEvalState& e) {
  const SideMaterial& m = e.mat<S>();
  e.sum<opponent(S)>() += 100 * ((m.guards() <= 1) + (m.advisors == 0)) +
                          (2 - m.elephants) * 100 / 3 + (2 - m.advisors) * 50;
}

// A chariot on the enemy palace file sliding down to its own king, with a
// cannon behind the enemy king in the corner: a mate the bare king cannot
// meet.
template <Side S>
void chariotCannonMate(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &m = e.mat<S>(), &o = e.mat<O>();
  if (o.advisors != 0 || o.elephants != 0 || m.cannons == 0) return;
  const Square e9 = redFormSquare<S>(FileE, 9);
  if (boardPiece[e9] != kind::RedChariot + kindBase(S)) return;
  const Square king = kingSquareOf<S>(), enemyKing = kingSquareOf<O>();
  if (!canSlideTo(board[e9], king) || ownRank<S>(king) > 1) return;
  if ((enemyKing == redFormSquare<S>(FileF, 8) && holdsKind<S>(FileF, 9, kind::RedCannon, S)) ||
      (enemyKing == redFormSquare<S>(FileD, 8) && holdsKind<S>(FileD, 9, kind::RedCannon, S)))
    e.sum<S>() += 400;
}

// Chariot against a cannon.
template <Side S>
void chariotAgainstCannon(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &m = e.mat<S>(), &o = e.mat<O>();
  if (o.cannons != 1 || m.chariots != 1 || m.pawns < 1 || e.pawnsInZone<O>() > 1) return;
  e.sum<S>() += 50 * (m.pawns + 2 * (o.advisors <= 1));
  if (countAdvancedPawns<O>() == 0) e.sum<S>() += 50;
  if (countPawnsAbove<S>(2) >= 1) e.sum<S>() += 100;
  if (o.hasFullGuards() && m.pawns <= 1) {
    e.sum<O>() += 200;
    if (isFortressIntact<O>()) e.sum<O>() += 300;
  }
}

template <Side S>
int pawnsOnOwnRank8() {
  if constexpr (S == Red) return countRedPawnsOnRank8();
  else return countBlackPawnsOnRank(10);  // black's rank 1, as a low nibble
}

// Chariot against chariot, S's share of the terms that have a twin.
template <Side S>
void chariotDuelTerms(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &m = e.mat<S>(), &o = e.mat<O>();
  if (m.advisors == 2) e.sum<S>() -= 50 * m.elephants;
  if (fileOf(kingSquareOf<S>()) == FileE &&
      (fileOf(posPiece[pieceOf<S>(piece::RedChariot1)]) == FileE ||
       fileOf(posPiece[pieceOf<S>(piece::RedChariot2)]) == FileE))
    e.sum<S>() += 100;
  if (m.pawns <= 1 && o.advisors == 2) e.sum<S>() -= 75;
}

// An enemy pawn coming down on a side without advisors.
template <Side S>
void pawnAgainstNoAdvisors(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial& m = e.mat<S>();
  if (m.advisors != 0 || !e.hasPawnsAbove<O>(1)) return;
  const PieceIndex p = firstPawnBelow<O>(6);
  if (p == 0) return;
  const PieceIndex chariot = firstOf<O>(piece::RedChariot1);
  const Square pawnSq = posPiece[p], chariotSq = posPiece[chariot];
  // The pawn in front of its own chariot on one file holds it back.
  // A pawn behind its own chariot on one file (above it as red's rules name
  // the squares) counts nothing.
  if (chariotSq != 0 && shareFile(pawnSq, chariotSq) && ownRank<S>(pawnSq) > ownRank<S>(chariotSq))
    return;
  e.sum<O>() += (e.pawnsInZone<O>() > 0 ? 300 : 200) - m.elephants * 100 / 3;
}

template <Side S>
void pawnsOnRank8(FullEvalState& e) {
  if (pawnsOnOwnRank8<S>() >= 2) e.sum<S>() += 166 - e.mat<opponent(S)>().advisors * 100 / 3;
}

template <Side S>
void pawnsAgainstBareAdvisors(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &m = e.mat<S>(), &o = e.mat<O>();
  if (o.elephants != 0 || o.pawns != 0 || m.pawns < o.advisors) return;
  e.sum<S>() += 100 * e.pawnsInZone<S>();
  if (pawnsOnOwnRank8<S>() > 0 && o.advisors == 0) e.sum<S>() += 100;
}

// The defence of S against an enemy chariot on S's palace file.
template <Side S>
std::int32_t palaceFileDefence() {
  constexpr Side O = opponent(S);
  const SideMaterial& m = materialOf<S>();
  if (!holdsKind<S>(FileE, 0, kind::RedChariot, O) || !m.hasFullGuards() ||
      !holdsKind<S>(FileE, 1, kind::RedAdvisor, S))
    return 0;
  std::int32_t v = 0;
  if (holdsKind<S>(FileD, 0, kind::RedAdvisor, S) && holdsKind<S>(FileG, 0, kind::RedElephant, S) &&
      anyAt<S>({FileI, FileE}, 2, kind::RedElephant, S))
    v += 300;
  if (holdsKind<S>(FileF, 0, kind::RedAdvisor, S) && holdsKind<S>(FileC, 0, kind::RedElephant, S) &&
      anyAt<S>({FileA, FileE}, 2, kind::RedElephant, S))
    v += 300;
  return v;
}

// A side stripped of its guards and pawns against pawns and full advisors.
template <Side S>
void pawnsAgainstNoGuards(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &m = e.mat<S>(), &o = e.mat<O>();
  if (o.advisors != 0 || o.elephants != 0 || o.pawns > 1 || e.pawnsInZone<O>() > 1 ||
      m.advisors != 2)
    return;
  std::int32_t a = 0, c = 0, i = 0;
  countPawnsByZone<S>(a, c, i);
  if (a + c + i > 0) e.sum<S>() += m.elephants == 2 ? 200 : 100;
  if (e.pawnsInZone<S>() > 0) {
    e.sum<S>() += 100;
    if (holdsKind<S>(FileE, 7, kind::RedPawn, S)) e.sum<S>() += 300;
    if (holdsKind<S>(FileF, 7, kind::RedPawn, S)) e.sum<S>() += 200;
    if (holdsKind<S>(FileD, 7, kind::RedPawn, S)) e.sum<S>() += 200;
  }
}

Next chariotAgainstChariot(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  chariotDuelTerms<Red>(e);
  chariotDuelTerms<Black>(e);
  pawnAgainstNoAdvisors<Red>(e);
  pawnAgainstNoAdvisors<Black>(e);
  pawnsOnRank8<Red>(e);
  pawnsOnRank8<Black>(e);
  pawnsAgainstBareAdvisors<Red>(e);
  pawnsAgainstBareAdvisors<Black>(e);
  const std::int32_t redDefence = palaceFileDefence<Red>();
  const std::int32_t blackDefence = palaceFileDefence<Black>();
  e.record.redSum += redDefence;
  e.record.blackSum += blackDefence;
  if (redDefence == 0 && blackDefence == 0 && r.hasFullGuards() && b.hasFullGuards() &&
      r.pawns <= 2 && b.pawns <= 2 && e.record.redPawnsInZone == 0 &&
      e.record.blackPawnsInZone == 0)
    return e.finish(1, 4);
  pawnsAgainstNoGuards<Red>(e);
  pawnsAgainstNoGuards<Black>(e);
  return Next::Continue;
}

Next oneMajorEach(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  if (r.cannons == 1 && b.cannons == 1 && r.pawns <= 1 && r.pawns == b.pawns && r.advisors > 0 &&
      b.advisors > 0)
    return e.finish(1, 3);
  chariotAgainstCannon<Red>(e);
  chariotAgainstCannon<Black>(e);
  if (r.horses == 1 && b.horses == 1 && e.record.redPawnsInZone <= 1 && r.pawns <= 2 &&
      b.advisors == 2 && b.elephants >= 1 && e.record.blackPawnsInZone <= 1 && b.pawns <= 2 &&
      r.advisors == 2 && r.elephants >= 1)
    return e.finish(1, 2);
  if (r.chariots == 0 && b.chariots == 0) {
    if (r.pawns == 0 && b.pawns == 0) {
      if (r.guards() >= 2 && b.guards() >= 2) {
        e.record.redSum /= 2;
        e.record.blackSum /= 2;
        e.material /= r.guards() >= 3 && b.guards() >= 3 ? 3 : 2;
        return Next::Finish;
      }
    } else if (r.pawns <= 2 && b.pawns <= 2 && r.pawns - b.pawns <= 1 && b.pawns - r.pawns <= 1 &&
               r.hasFullGuards() && b.hasFullGuards()) {
      if (e.record.redPawnsInZone == 0 && e.record.blackPawnsInZone == 0) return e.finish(1, 2);
      return e.finish(3, 4);
    }
  }
  // A lone cannon that has left its back two ranks.
  if (r.cannons == 1 && ownRank<Red>(posPiece[firstOf<Red>(piece::RedCannon1)]) > 1)
    e.record.redSum -= 50;
  if (b.cannons == 1 && ownRank<Black>(posPiece[firstOf<Black>(piece::RedCannon1)]) > 1)
    e.record.blackSum -= 50;
  if (r.chariots == 1 && b.chariots == 1) return chariotAgainstChariot(e);
  return Next::Continue;
}

template <Side S>
Next loneHorseWithAdvisors(FullEvalState& e) {
  const SideMaterial &m = e.mat<S>(), &o = e.mat<opponent(S)>();
  if (m.majors == 1 && m.horses == 1 && m.pawns == 0 && m.advisors == 2 && o.majors == 0 &&
      o.pawns <= 2)
    return e.finish(1, 3);
  return Next::Continue;
}

template <Side S>
Next horseAndCannonAgainstChariot(FullEvalState& e) {
  const SideMaterial &m = e.mat<S>(), &o = e.mat<opponent(S)>();
  if (m.majors == 2 && m.horses == 1 && m.cannons == 1 && m.pawns <= 1 && m.hasFullGuards() &&
      o.majors == 1 && o.chariots == 1 && o.pawns <= 1)
    return e.finish(1, 3);
  return Next::Continue;
}

// S with a lone horse or cannon against full guards. Without advisors a lone
// cannon costs more; the light evaluation's red form asks for black's cannon
// there instead of its own.
template <Side S>
void loneMinorAgainstFullGuards(FullEvalState& e) {
  const SideMaterial &m = e.mat<S>(), &o = e.mat<opponent(S)>();
  if (m.majors != 1 || m.chariots != 0 || m.pawns > 2 || !o.hasFullGuards()) return;
  bool cannon = m.cannons == 1;
  if constexpr (S == Red)
    if (e.terms == TermSet::Light) cannon = o.cannons > 0;
  e.sum<S>() -= 50 * ((m.pawns == 0) + (o.majors > m.majors) + (cannon && m.advisors == 0));
}

template <Side S>
Next loneChariotAgainstChariotAndHorse(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &m = e.mat<S>(), &o = e.mat<O>();
  if (m.majors != 1 || m.chariots != 1 || !m.hasFullGuards() || m.pawns > 1 ||
      e.pawnsInZone<S>() != 0 || o.chariots != 1 || o.horses != 1 || o.cannons != 0 ||
      o.pawns != 0 || o.advisors < 1 || e.horsesOnPost<O>() != 0)
    return Next::Continue;
  return isClassicDefence<S>() != 0 ? e.finish(1, 5) : e.finish(2, 5);
}

template <Side S>
void horseAndCannonAgainstNoChariot(FullEvalState& e) {
  const SideMaterial &m = e.mat<S>(), &o = e.mat<opponent(S)>();
  if (m.majors >= 2 && m.cannons > 0 && m.horses > 0 && o.chariots == 0 && o.majors <= 1)
    e.sum<S>() += 50;
}

bool onBackCorner(Square sq, bool dWing, int rank) {
  if (rankOf(sq) != rank) return false;
  return dWing ? fileOf(sq) <= FileC : fileOf(sq) >= FileG;
}

// The enemy chariot and cannon piled on a corner of the back rank beside an
// advisor: the defending chariot holds when it reaches the cannon.
template <Side D>
bool backRankPile() {
  constexpr Side A = opponent(D);
  const Square cannon = posPiece[firstOf<A>(piece::RedCannon1)];
  const Square chariot = posPiece[firstOf<A>(piece::RedChariot1)];
  const int backRank = D == Red ? 0 : 9;
  for (bool dWing : {true, false}) {
    if (!holdsKind<D>(dWing ? FileD : FileF, 0, kind::RedAdvisor, D)) continue;
    if (onBackCorner(cannon, dWing, backRank) && onBackCorner(chariot, dWing, backRank)) return true;
  }
  return false;
}

// No pawn of S left to break into a back-rank fortress. The light evaluation
// goes by the pawns' ranks alone; the full one discounts held-back pawns.
template <Side S>
bool noPawnsToCome(const FullEvalState& e) {
  if (e.terms == TermSet::Light) return countPawnsNotOnLastRank<S>() == 0;
  return e.mat<S>().pawns == 0 || countPawnsAbove<S>(1) == 0;
}

// The two back-rank fortresses of a side without horse; their conditions
// differ between the colours as written.
Next backRankFortresses(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  if (b.horses == 0 && b.chariots == 1 && b.cannons == 1 && r.cannons == 0 && r.chariots == 1 &&
      r.advisors == 2 && kingSquareOf<Red>() == squareAt(FileE, 0) &&
      holdsKind<Red>(FileE, 1, kind::RedAdvisor, Red) &&
      noPawnsToCome<Black>(e)) {
    const PieceIndex chariot = firstRedChariot();
    const Square blackCannon = posPiece[firstOf<Black>(piece::RedCannon1)];
    const Square blackChariot = posPiece[firstOf<Black>(piece::RedChariot1)];
    const int chariotRank = rankOf(posPiece[chariot]);
    if (backRankPile<Red>()) {
      if (canSlideTo(chariot, blackCannon)) return e.finish(1, 8);
      if (sideToMove == Red && (chariotRank == 2 || chariotRank == 3) &&
          !(rankOf(blackChariot) == 4 && holdsKind<Red>(FileC, 4, kind::RedElephant, Red)) &&
          !(rankOf(blackChariot) == 5 && holdsKind<Red>(FileC, 5, kind::RedElephant, Black)))
        return e.finish(1, 5);
    }
    if (r.elephants == 2) {
      e.record.redSum /= 3;
      e.record.blackSum /= 3;
      return Next::ClosingTerms;
    }
    if (backRankPile<Red>()) {
      if (canSlideTo(chariot, blackCannon)) return e.finish(1, 8);
      if (sideToMove == Red && chariotRank >= 3 && chariotRank <= 6 &&
          !(chariotRank == 5 && holdsKind<Red>(FileC, 5, kind::RedElephant, Black)) &&
          !(chariotRank == 4 && holdsKind<Red>(FileC, 4, kind::RedElephant, Red)))
        return e.finish(1, 5);
    }
    return Next::Continue;
  }
  if (b.horses == 0 && b.cannons == 0 && r.chariots == 1 && r.cannons == 1) {
    if (b.advisors != 2 || b.chariots != 1 || kingSquareOf<Black>() != squareAt(FileE, 9) ||
        !holdsKind<Black>(FileE, 1, kind::RedAdvisor, Black) ||
        !noPawnsToCome<Red>(e))
      return Next::Continue;
    const PieceIndex chariot = firstBlackChariot();
    const Square redCannon = posPiece[firstOf<Red>(piece::RedCannon1)];
    const int chariotRank = rankOf(posPiece[chariot]);
    if (backRankPile<Black>()) {
      if (canSlideTo(chariot, redCannon)) return e.finish(1, 8);
      if (sideToMove == Black && chariotRank >= 3 && chariotRank <= 6 &&
          !(chariotRank == 5 && holdsKind<Red>(FileC, 5, kind::RedElephant, Black)) &&
          !(chariotRank == 4 && holdsKind<Red>(FileC, 4, kind::RedElephant, Red)))
        return e.finish(1, 5);
    }
    if (b.elephants == 2) {
      e.record.redSum /= 3;
      e.record.blackSum /= 3;
      return Next::ClosingTerms;
    }
  }
  return Next::Continue;
}

Next lonePiecesAndFortresses(FullEvalState& e) {
  if (Next n = loneHorseWithAdvisors<Red>(e); n != Next::Continue) return n;
  if (Next n = loneHorseWithAdvisors<Black>(e); n != Next::Continue) return n;
  if (Next n = horseAndCannonAgainstChariot<Red>(e); n != Next::Continue) return n;
  if (Next n = horseAndCannonAgainstChariot<Black>(e); n != Next::Continue) return n;
  loneMinorAgainstFullGuards<Black>(e);
  loneMinorAgainstFullGuards<Red>(e);
  if (Next n = loneChariotAgainstChariotAndHorse<Red>(e); n != Next::Continue) return n;
  if (Next n = loneChariotAgainstChariotAndHorse<Black>(e); n != Next::Continue) return n;
  horseAndCannonAgainstNoChariot<Red>(e);
  horseAndCannonAgainstNoChariot<Black>(e);
  if (e.side[Red].horses > 0) return Next::Continue;
  return backRankFortresses(e);
}

// S's guard pinned beside its palace centre by an enemy chariot on the
// palace's side file; worth more with a cannon of S on that wing.
template <Side S>
void pinsBesidePalace(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial& m = e.mat<S>();
  if (m.advisors != 2 || m.majors < 3 || !holdsKind<S>(FileE, 1, kind::RedAdvisor, S)) return;
  for (int f : {FileD, FileF}) {
    if (!holdsKind<S>(f, 1, kind::RedChariot, O)) continue;
    if (!holdsKind<S>(f, 2, kind::RedCannon, S) && !holdsKind<S>(f, 2, kind::RedHorse, S) &&
        !holdsKind<S>(f, 2, kind::RedAdvisor, S))
      continue;
    // flankZone names S's wings: 8 (files a-d) and 4 (f-i) for red, 2 and 1 for black.
    const int flank = (f == FileD ? 8 : 4) >> (S == Black ? 2 : 0);
    const bool cannonThere =
        flankZone[posPiece[pieceOf<S>(piece::RedCannon1)]] == flank ||
        flankZone[posPiece[pieceOf<S>(piece::RedCannon2)]] == flank;
    e.sum<S>() += cannonThere ? 150 : 75;
  }
}

template <Side S>
void strongerArmy(FullEvalState& e) {
  const SideMaterial &m = e.mat<S>(), &o = e.mat<opponent(S)>();
  if (m.majors < o.majors + 1) return;
  if ((m.cannons > 0 && m.horses > 0 && m.chariots > 0 && m.chariots >= o.chariots) ||
      (m.chariots == 2 && (m.pawns > 0 || m.cannons > 0 || m.horses > 0)))
    e.sum<S>() += 75;
}

// A pawn of S just across the river whose next step is safe.
template <Side S>
void safePawnSteps(FullEvalState& e) {
  constexpr Side O = opponent(S);
  if (e.mat<S>().pawns == 0) return;
  struct Step {
    int file;
    std::int32_t value;
    bool anyPiece;  // no enemy piece but the king may guard the step
  };
  for (const Step& s : {Step{FileA, 20, false}, Step{FileI, 20, false}, Step{FileE, 25, false},
                        Step{FileC, 33, true}, Step{FileG, 33, true}}) {
    // Named for black (pawn on rank 5 stepping to 4); red reads mirrored.
    if (!holdsKind<O>(s.file, 5, kind::RedPawn, S) || holdsKind<O>(s.file, 3, kind::RedPawn, O)) continue;
    const Square next = redFormSquare<O>(s.file, 4);
    const bool guarded = s.anyPiece ? attackerIgnoring<O>(next, -1) != 0 : attackedBy<O>(next) != 0;
    if (!guarded) e.sum<S>() += s.value;
  }
}

}  // namespace

Next evalMaterialPatterns(FullEvalState& e) {
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  if (r.majors == 2 && b.majors == 2 && r.chariots == 2 && b.chariots == 2) {
    twoChariotsEach<Red>(e);
    twoChariotsEach<Black>(e);
  }
  if (r.majors == 3 && b.majors == 3) {
    if (r.cannons == 1 && r.horses == 0 && b.horses == 1 && b.cannons == 0) e.record.redSum += 50;
    if (r.horses == 1 && r.cannons == 0 && b.cannons == 1 && b.horses == 0) e.record.blackSum += 50;
  }
  if (r.majors < 3 || b.majors < 3) {
    if (r.majors == 1 && r.chariots == 1 && r.pawns == 0 && b.majors == 2 && b.cannons == 2 &&
        b.advisors == 2)
      e.record.blackSum += 200;
    if (b.majors == 1 && b.chariots == 1 && b.pawns == 0 && r.majors == 2 && r.cannons == 2 &&
        r.advisors == 2)
      e.record.redSum += 200;
    if (r.chariots == 1 && b.chariots == 1 && r.majors <= 2 && b.majors <= 2) {
      chariotCannonMate<Red>(e);
      chariotCannonMate<Black>(e);
    }
    if (r.majors <= 1 || b.majors <= 1) {
      if (r.majors == 0) e.record.redSum -= 185 * r.advisors / 3 + 195 * r.elephants / 3;
      if (b.majors == 0) e.record.blackSum -= 185 * b.advisors / 3 + 195 * b.elephants / 3;
      if (r.majors == 1 && b.majors == 1)
        if (Next n = oneMajorEach(e); n != Next::Continue) return n;
      // A finish, or a back-rank fortress that skips to the closing terms.
      if (Next n = lonePiecesAndFortresses(e); n != Next::Continue) return n;
    }
  }
  // For every position that reaches this point.
  if (r.majors == 2 && r.cannons == 2 && b.majors == 2 && b.cannons == 2 && r.pawns == 0 &&
      b.pawns == 0)
    e.material /= 2;
  const auto minorAgainstTwo = [&e](const SideMaterial& m, const SideMaterial& o) {
    if (m.majors == 1 && m.chariots == 0 && m.pawns == 0 && m.hasFullGuards() && o.majors == 2 &&
        o.chariots == 0 && o.pawns == 0)
      e.material /= 3;
  };
  minorAgainstTwo(r, b);
  minorAgainstTwo(b, r);
  pinsBesidePalace<Black>(e);
  pinsBesidePalace<Red>(e);
  strongerArmy<Red>(e);
  strongerArmy<Black>(e);
  safePawnSteps<Black>(e);
  safePawnSteps<Red>(e);
  return Next::Continue;
}

}  // namespace cc
