// The attack on an enemy king with fewer than two advisors: S's chariots on
// the squares around it, its pawns closing in and its horses on their posts.
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/evaluation/chariot_horse_terms.h"
#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/evaluation/static_exchange.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/king_neighbours.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/pinner.h"

namespace cc {

namespace {

template <Side S>
bool ownPawnOn(int file, int rank) {
  return holdsKind<S>(file, rank, kind::RedPawn, S);
}

// The row as red's copy counts it: 0 on the enemy's back rank.
template <Side S>
int rowFor(Square sq) {
  return 9 - ownRank<S>(sq);
}

template <Side S>
const auto& chariotZoneOf() {
  if constexpr (S == Black) return blackChariotZone;  // black bears on the red king
  else return redChariotZone;
}

// A snapshot taken once per evaluation, so the helpers below share the same numbers. "Own" is side
// S, the attacker, and "enemy" the side whose king is short of advisors.
struct Counts {
  int ownChariots, enemyChariots, ownMajors, enemyMajors;
  int enemyAdvisors, enemyElephants, enemyCannons;
  int pawnsInZone, horsesOnPost;
};

template <Side S>
Counts countsOf(const FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &own = e.mat<S>(), &enemy = e.mat<O>();
  // Filled by position: the order here must follow the order of the fields in Counts.
  return {own.chariots,    enemy.chariots, own.majors,          enemy.majors,         enemy.advisors,
          enemy.elephants, enemy.cannons,  e.pawnsInZone<S>(), e.horsesOnPost<S>()};
}

// Both chariots against the last advisor: what defends it, and whether the
// king stands behind it.
template <Side S>
int lastAdvisor() {
  constexpr Side O = opponent(S);
  const PieceIndex first = pieceOf<O>(piece::RedAdvisor1);
  // The caller has made sure that exactly one advisor is left, so when the first is off the board
  // (square 0) the second is the one.
  const Square a = posPiece[first] != 0 ? posPiece[first] : posPiece[first + 1];
  const PieceIndex c1 = pieceOf<S>(piece::RedChariot1), c2 = pieceOf<S>(piece::RedChariot2);
  const bool reach1 = canSlideTo(c1, a) != 0, reach2 = canSlideTo(c2, a) != 0;
  int v = reach1 || reach2 ? 33 : 0;
  if (reach1 && reach2) {
    // A defended advisor brings 33 + 50 = 83. An undefended one brings 218 if a chariot is pinned,
    // 533 if the line from advisor to king is clear, and 233 otherwise.
    if (attackerIgnoring<O>(a, -1) != 0) {
      v += 50;
    } else {
      // A chariot near its own king may be held by a pin on it.
      const int i = rowFor<S>(kingSquareOf<S>()) - 1;
      bool pinned = false;
      for (PieceIndex chariot : {c1, c2})
        pinned |= rowFor<S>(posPiece[chariot]) >= i && findPinner(chariot) != 0;
      v += pinned ? 185 : isLineClear(a, kingSquareOf<O>()) ? 500 : 200;
    }
  }
  return v;
}

// Both chariots against a king without advisors: the squares from which each
// attacks it.
template <Side S>
int chariotAttackSquares(const Counts& c, int z) {
  constexpr Side O = opponent(S);
  const auto& zone = chariotZoneOf<S>();
  const PieceIndex chariots[2] = {pieceOf<S>(piece::RedChariot1), pieceOf<S>(piece::RedChariot2)};
  bool counted[2] = {false, false};
  int v = 0;
  for (int k = 0; k < 2; ++k) {
    const Square from = posPiece[chariots[k]];
    if (from == 0) continue;
    const PieceIndex other = chariots[1 - k];
    Square squares[2];
    // On a shared line at most the first square is filled, by capturing a lone enemy screen;
    // otherwise the rank and the file crossing are both candidates. Unfound squares come back as 0
    // and are skipped below.
    findAttackSquares(pieceOf<O>(piece::RedKing), chariots[k], squares[0], squares[1]);
    for (const Square t : squares) {
      // A square counts when the move there is safe for S and the exchange on it loses less than
      // 100.
      if (t == 0 || !isMoveSafeForSide(from, t, S) || seeSquare2(t, S, from) <= -100) continue;
      counted[k] = true;
      // Three grades: a check from outside the palace, one from inside it that the other chariot
      // cannot back up well, and one from inside with that chariot free to help.
      if (!palaceOf<O>()[t]) {
        v += 25 * z + 25;
      } else if (posPiece[other] == 0 || (isNextToKing<O>(t) && attackedBy<S>(t) == 0) ||
                 findPinner(other) != 0) {
        v += 50 * z + 25;
      } else {
        // Example: equal majors, the other chariot on a zone entry of 1, one enemy cannon and one
        // enemy chariot give 100 * 5 - 33 - 50 = 417.
        v += 100 * ((c.enemyMajors <= c.ownMajors) + 2 + 2 * zone[posPiece[other]]) - 100 * c.enemyCannons / 3 -
             100 * c.enemyChariots / 2;
      }
    }
  }
  if (counted[0] || counted[1]) v += 25 * (2 - c.enemyElephants);
  if (counted[0] && counted[1] && zone[posPiece[chariots[0]]] && zone[posPiece[chariots[1]]]) v += 300;
  return v;
}

// Here z counts the chariots inside the attack zone and u those of them that also have an
// unblockable check, so u never exceeds z. Both feed the terms that follow, so this loop has to
// run first.
template <Side S>
int twoChariots(const Counts& c) {
  const auto& zone = chariotZoneOf<S>();
  const Square ownKing = kingSquareOf<S>();
  int v = 25 * (2 - c.enemyElephants) + 100 * (2 - c.enemyAdvisors) / 3 + 25 * (c.enemyMajors <= c.ownMajors) +
          25 * c.horsesOnPost;
  int z = 0, u = 0;
  for (PieceIndex chariot : pairOf<S>(piece::RedChariot1))
    if (zone[posPiece[chariot]] != 0) {
      ++z;
      u += chariotHasUnblockableCheck<S>(chariot) != 0;
    }
  if (z > 0) v += 50 * c.horsesOnPost + 25 * z + 50 * u;
  // A chariot on its own king's open file checks along the enemy's rank.
  for (PieceIndex chariot : pairOf<S>(piece::RedChariot1)) {
    const Square sq = posPiece[chariot];
    if (!isFileClear(sq, ownKing) || chariotHasUnblockableCheck<S>(chariot) == 0) continue;
    if (ownRank<S>(sq) == 8) v += 150;
    // This chariot need not be in the zone, so u may be 0 and the credit just 25; with u at 2 it
    // is 125, or 275 on rank 8.
    v += 50 * u + 25;
  }
  if (c.enemyAdvisors == 1) {
    v += lastAdvisor<S>();
    if (z == 2) v += 50;
  } else {
    // Multiplied out: 25 for a pawn in the zone, 50 for having more than two majors, 100 when both
    // chariots have an unblockable check and 100 for a horse on its post. The caller lets in at
    // most one enemy advisor, so this branch means none.
    v += 25 * (c.pawnsInZone + 2 * ((c.ownMajors > 2) + 2 * ((u == 2) + c.horsesOnPost)));
    if (fileOf(ownKing) == FileE && c.enemyChariots == 0) v += 50;
    v += chariotAttackSquares<S>(c, z);
  }
  return v;
}

// Pawns across the river against the bare king.
template <Side S>
int pawnsClosingIn(const FullEvalState& e, const Counts& c) {
  constexpr Side O = opponent(S);
  const int pawns = e.mat<S>().pawns;
  // A single pawn is worth counting only with a chariot beside it.
  if (pawns < 2 && !(pawns == 1 && c.ownChariots > 0)) return 0;
  const int n = countPawnsAbove<S>(rowFor<S>(kingSquareOf<O>()));
  int v = 33 * n;
  // The further credit needs S to be at most one major behind, and either a second counted pawn or
  // a chariot.
  if (c.ownMajors > 0 && c.ownMajors >= c.enemyMajors - 1 && (n > 1 || c.ownChariots > 0)) {
    v += 33 * c.pawnsInZone;
    std::int32_t wingA = 0, centre = 0, wingI = 0;
    countPawnsByZone<S>(wingA, centre, wingI);
    if ((wingA != 0 && wingI != 0) || (c.horsesOnPost > 0 && centre != 0 && (wingA != 0 || wingI != 0))) {
      // The two bounds are tested separately, so both bonuses can be earned for 100 in all.
      if (firstPawnBelow<S>(5) != 0) v += 50;
      if (firstPawnBelow<S>(4) != 0) v += 50;
    }
  }
  return v;
}

// Chariots on the enemy palace's centre square or its rank, with pawns beside.
template <Side S>
int chariotsOnPalaceCentre(const Counts& c) {
  constexpr Side O = opponent(S);
  const Square e8 = redFormSquare<S>(FileE, 8), ownKing = kingSquareOf<S>();
  int v = 0;
  bool onCentre = false;
  for (PieceIndex chariot : pairOf<S>(piece::RedChariot1)) {
    const Square sq = posPiece[chariot];
    // This term also runs with a single chariot when a pawn is in the zone, so one of the pair may
    // be off the board.
    if (sq == 0) continue;
    if (sq == e8) {
      v += 75;
      onCentre = true;
    } else if (ownRank<S>(sq) == 8 && canSlideTo(chariot, e8)) {
      v += 50;
      onCentre = true;
    }
    // Kings may not face each other on an open file, so S's king backs the chariot on this file.
    // The bonus needs S's king on d or f and the chariot able to reach rank 8 there.
    if (isFileClear(sq, ownKing) && c.enemyChariots < 2) {
      if (fileOf(ownKing) == FileF && canSlideTo(chariot, redFormSquare<S>(FileF, 8))) v += 100;
      else if (fileOf(ownKing) == FileD && canSlideTo(chariot, redFormSquare<S>(FileD, 8))) v += 100;
    }
  }
  // Two chariots without a zone pawn also reach this point; they keep the credit gathered so far
  // but get nothing from the pawn patterns.
  if (c.pawnsInZone == 0 || !onCentre) return v;
  if (ownPawnOn<S>(FileD, 8) || ownPawnOn<S>(FileF, 8) || ownPawnOn<S>(FileE, 7)) {
    for (PieceIndex chariot : pairOf<S>(piece::RedChariot1)) {
      if (posPiece[chariot] == 0) continue;
      Square t;
      findRankAttackSquare(pieceOf<O>(piece::RedKing), chariot, t);
      // The full 250 needs a square that is not next to the king and that no enemy piece can
      // capture on; otherwise the attack along the rank is worth 50.
      if (t != 0) v += isNextToKing<O>(t) == 0 && findCapturerOf<O>(t) == 0 ? 250 : 50;
      if (canSlideTo(chariot, e8) && findCapturerOf<O>(e8) == 0) v += 300;
    }
  }
  const bool fewMajors = c.enemyMajors < 3;
  // Two pawns of one pair count once, but the four pairs add up: against two enemy majors, pawns
  // on d7 and f7 give 200 + 200.
  if (ownPawnOn<S>(FileD, 7) || ownPawnOn<S>(FileC, 8)) v += fewMajors ? 200 : 150;
  if (ownPawnOn<S>(FileC, 7) || ownPawnOn<S>(FileB, 8)) v += fewMajors ? 150 : 75;
  if (ownPawnOn<S>(FileF, 7) || ownPawnOn<S>(FileG, 8)) v += fewMajors ? 200 : 150;
  if (ownPawnOn<S>(FileG, 7) || ownPawnOn<S>(FileH, 8)) v += fewMajors ? 150 : 75;
  return v;
}

// Two pawns of the zone around the king on its back rank.
template <Side S>
int pawnNet(const Counts& c) {
  constexpr Side O = opponent(S);
  const Square king = kingSquareOf<O>();
  int v = 0;
  if (king == redFormSquare<S>(FileD, 9)) {
    if (ownPawnOn<S>(FileE, 8) && (ownPawnOn<S>(FileD, 7) || ownPawnOn<S>(FileF, 9))) v += 400;
  } else if (king == redFormSquare<S>(FileF, 9)) {
    if (ownPawnOn<S>(FileE, 8) && (ownPawnOn<S>(FileF, 7) || ownPawnOn<S>(FileD, 9))) v += 400;
  } else if (king == redFormSquare<S>(FileE, 9)) {
    // Black's copy reads the pattern from the other wing.
    constexpr int first = S == Red ? FileD : FileF, second = S == Red ? FileF : FileD;
    if (ownPawnOn<S>(first, 8)) {
      if (ownPawnOn<S>(second, 8)) v += 300;
      else if (ownPawnOn<S>(second, 7)) v += 200;
    }
    if (ownPawnOn<S>(second, 8) && ownPawnOn<S>(first, 7)) v += 200;
  }
  // Applies wherever the king stands, even when none of the patterns above matched.
  if ((c.enemyChariots == 0 || c.enemyChariots < c.ownChariots) && c.enemyMajors - 1 <= c.ownMajors) v += 50;
  return v;
}

template <Side S>
int noAdvisorLeft(const FullEvalState& e, const Counts& c) {
  const auto& zone = chariotZoneOf<S>();
  const Square c1 = posPiece[pieceOf<S>(piece::RedChariot1)], c2 = posPiece[pieceOf<S>(piece::RedChariot2)];
  int v = 0;
  // With an own chariot on the board, a lone cannon as the enemy's last major gives 150 + 50 + 50
  // = 250, two cannons give 2 * (50 + 50) = 200, and a cannon with a horse gives 50.
  if (c.enemyMajors < 3 && c.enemyChariots == 0)
    v += c.enemyCannons *
             ((100 * (c.enemyCannons == 1) + 50) * (c.enemyMajors == c.enemyCannons) + 50 * (c.ownChariots > 0)) +
         50 * (c.enemyMajors < 2);
  if (c.pawnsInZone > 1 && (c.enemyChariots <= c.ownChariots || c.ownMajors > 1))
    v += 50 * c.pawnsInZone * (c.ownMajors > 0) +
         50 * c.horsesOnPost * (c.ownChariots >= 1 && c.ownChariots >= c.enemyChariots);
  if (c.enemyElephants == 0) {
    // The test for 0 keeps a lost chariot from being looked up as if it stood on a square.
    auto across = [](Square sq) { return sq != 0 && acrossRiver<S>(sq) ? 1 : 0; };
    // The last part takes off a third of 100 for an enemy major, 133 for four, so this sum can be
    // negative.
    v += 50 * c.horsesOnPost + 50 * c.pawnsInZone + 75 * across(c2) + 75 * across(c1) +
         25 * (c.ownMajors >= c.enemyMajors - 1 && c.ownChariots >= c.enemyChariots) + 25 * c.ownChariots -
         100 * c.enemyMajors / 3;
  }
  if (c.horsesOnPost > 0 && c.ownChariots > 0) {
    if (zone[c1] == 0 && zone[c2] == 0) {
      v += 50;
    } else {
      v += 50 * c.pawnsInZone;
      // A chariot in the zone can therefore cost S points: with three majors against five, 200
      // come off.
      if (c.ownMajors < c.enemyMajors) v -= 100 * (c.enemyMajors - c.ownMajors);
    }
  }
  v += pawnsClosingIn<S>(e, c);
  if ((c.pawnsInZone > 0 && c.ownChariots > 0) || c.ownChariots == 2) v += chariotsOnPalaceCentre<S>(c);
  if (c.pawnsInZone > 1) v += pawnNet<S>(c);
  return v;
}

}  // namespace

// Needs the zone pawns, posted horses and phase value of S to be set beforehand, and changes
// nothing but S's sum. It does nothing while the enemy has both advisors or S's phase value is 4
// or less.
template <Side S>
void evalAttackOnKingShortOfAdvisors(FullEvalState& e) {
  const Counts c = countsOf<S>(e);
  if (c.enemyAdvisors >= 2 || e.phaseValue[S] <= 4) return;
  int v = 0;
  // The chariot credit does not grow with the number of horses: two chariots and one posted horse
  // against no advisors give 100 + 33.
  if (c.horsesOnPost > 0) v += 50 * (c.enemyAdvisors == 0) * c.ownChariots + 33 * c.horsesOnPost;
  if (c.ownChariots == 2) v += twoChariots<S>(c);
  // Two chariots against no advisors go through both this and the line above, and the scores add
  // up.
  if (c.enemyAdvisors == 0) v += noAdvisorLeft<S>(e, c);
  e.sum<S>() += v;
}

template void evalAttackOnKingShortOfAdvisors<Red>(FullEvalState&);
template void evalAttackOnKingShortOfAdvisors<Black>(FullEvalState&);

}  // namespace cc
