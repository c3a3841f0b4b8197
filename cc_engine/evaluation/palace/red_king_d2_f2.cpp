// Black's attack on the red king on d2 and on f2, the front corners of its
// palace. The f2 king is written with the d2 king's square names read
// through the file mirror; where it differs, the difference is marked.
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/evaluation/palace/red_king_attack.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/line_tests.h"

namespace cc {
namespace {

using namespace red_king;
using namespace square_names;

// The flight squares are the same on both wings but for the king's file.
template <Wing W>
constexpr LineFlights kFlights = {{onWing<W>("d1"_sq), 0}, {"e2"_sq, 0}, {onWing<W>("d1"_sq), 0}, {"e2"_sq, 0}};

template <Wing W>
void chariotTerms(const Counts& c, ScoreRecord& r) {
  if (c.blackChariots == 0) return;
  // A horse on b1 behind a chariot on c1 that swings to e1.
  if (blackHorseOn(onWing<W>("b1"_sq)) && blackChariotOn(onWing<W>("c1"_sq)) && emptyOrRed("e1"_sq) &&
      blackAttacksOrFaces("e2"_sq)) {
    // The chariot on c1 blocks the leg of the horse on b1, so its move to e1 uncovers a horse
    // check on d2. Red must not be able to take the horse for this to count as a mate threat; the
    // 50 is paid either way.
    if (attackedByRed(onWing<W>("b1"_sq)) == 0) mateThreat(r, move(onWing<W>("c1"_sq), "e1"_sq));
    r.blackSum += 50;
  }
  chariotLineThreats(kFlights<W>, c, r);
  if (c.blackHorses >= 1) r.blackSum += 50 * (c.horsesOnPost + c.blackChariots);
}

// Needs a black horse on the given square: whenever the first horse is not there, the first horse
// is what it returns.
template <Wing W>
PieceIndex otherBlackHorse(Square besides) {
  return board[besides] == piece::BlackHorse1 ? piece::BlackHorse2 : piece::BlackHorse1;
}

// Whether the horse terms go on past the king's back corner.
template <Wing W>
bool horseBehindKing(const Counts& c, ScoreRecord& r) {
  const Square corner = onWing<W>("f0"_sq), beside = onWing<W>("f1"_sq);
  // From f0 a horse reaches d1 over e0 and e2 over f1, the king's two flight squares, so both legs
  // must be empty. A chariot on e1 bears on the same two squares itself, so that case needs no leg
  // test.
  if ((blackHorseOn(corner) && isEmpty("e0"_sq) && isEmpty(beside)) ||
      (blackChariotOn("e1"_sq) && blackHorseOn(corner))) {
    // With no red chariot, one elephant, one advisor and two horses on post this is 50 + 0 + 75 =
    // 125.
    r.blackSum += (c.redChariots == 0 ? 25 * (4 - c.redElephants - c.redAdvisors) : 0) + (c.redAdvisors == 0 ? 25 : 0) +
                  (c.horsesOnPost == 2 ? 75 : 0);
    r.blackSum += evalBlackKnightCheckThreat(otherBlackHorse<W>(corner), r, "e0"_sq, beside);
    return true;
  }
  // No black horse stands on the corner here, as the branch above would have taken that case. Both
  // horses are then scored with no squares passed along.
  if (blackChariotOn("e1"_sq)) {
    for (PieceIndex h : kBlackHorses)
      if (posPiece[h] != 0) r.blackSum += evalBlackKnightCheckThreat(h, r, 0, 0);
    return true;
  }
  return false;
}

template <Wing W>
void pawnPush(Square from, Square to, ScoreRecord& r) {
  if (!blackPawnOn(from)) return;
  // A pinned pawn, or one that red could capture on arrival, still earns 100, but no threat move
  // is recorded for it.
  if (findPinner(board[from]) == 0 && findRedCapturerOf(to) == 0)
    mateThreat(r, move(from, to));
  else
    r.blackSum += 100;
}

// A pawn arriving on d3 or c2 stands next to the king and gives check. A pawn on c3 is tried
// towards both squares, so it can score twice.
template <Wing W>
void pawnPushes(ScoreRecord& r) {
  pawnPush<W>(onWing<W>("e3"_sq), onWing<W>("d3"_sq), r);
  pawnPush<W>(onWing<W>("c3"_sq), onWing<W>("d3"_sq), r);
  if constexpr (W == Wing::D) {
    pawnPush<W>("b2"_sq, "c2"_sq, r);
    pawnPush<W>("c3"_sq, "c2"_sq, r);
  } else {
    // The f2 king tries the pawn in front of the g-file first.
    pawnPush<W>("g3"_sq, "g2"_sq, r);
    pawnPush<W>("h2"_sq, "g2"_sq, r);
  }
}

template <Wing W>
void horseOnC3(const Counts& c, ScoreRecord& r) {
  if (!blackHorseOn(onWing<W>("c3"_sq))) return;
  const bool d3Empty = isEmpty(onWing<W>("d3"_sq)), c2Empty = isEmpty(onWing<W>("c2"_sq));
  // The horse on c3 reaches e2 over d3 and d1 over c2, so each empty leg opens one of the king's
  // flight squares to it. With both empty and one chariot, the terms down to the combined bonus
  // give 50 + 50 + 150 = 250.
  if (d3Empty || holdsRed("e2"_sq)) r.blackSum += 50;
  if (c2Empty) r.blackSum += 50;
  if (c.blackChariots >= 1 || c.blackCannons == 2) {
    if (d3Empty && c2Empty) r.blackSum += 50 * c.blackChariots + 100;
    for (PieceIndex ch : kBlackChariots) {
      const Square s = posPiece[ch];
      if (s != 0 && fileOnWingSide<W>(s, 0, 3) && rankOf(s) <= 4) r.blackSum += 75;
    }
    for (PieceIndex cn : kBlackCannons) {
      const Square s = posPiece[cn];
      // A cannon on the edge file earns 75, on the next three files 50, in both cases only up to
      // rank 4.
      if (s != 0 && fileOnWingSide<W>(s, 0, 3) && rankOf(s) <= 4) r.blackSum += fileOnWingSide<W>(s, 0, 0) ? 75 : 50;
    }
    if (blackCannonOn(onWing<W>("d9"_sq)) || blackCannonOn(onWing<W>("d8"_sq)) || blackCannonOn(onWing<W>("d7"_sq)))
      r.blackSum += 100;
  }
  if (c.horsesOnPost == 2) r.blackSum += 50 + (c.pawnsNearPalace != 0 ? 50 : 0) + (c.blackMajors > 2 ? 50 : 0);
}

template <Wing W>
void strongAttack(const Counts& c, ScoreRecord& r) {
  // A lone horse gives 5, so it needs two pawns near the palace to reach 7, while any second
  // horse, cannon or chariot gives at least 10 and passes without pawns.
  if (!(c.horsesOnPost >= 1 && 5 * (c.blackCannons + 2 * c.blackChariots + c.blackHorses) + c.pawnsNearPalace >= 7))
    return;
  if (redAdvisorOn("e1"_sq) && !c.blackToMove) return;
  if (horseBehindKing<W>(c, r)) {
    pawnPushes<W>(r);
    const Square pawns[4] = {onWing<W>("c4"_sq), "e4"_sq, onWing<W>("b3"_sq), onWing<W>("f3"_sq)};
    for (Square s : pawns)
      if (blackPawnOn(s)) {
        r.blackSum += c.redAdvisors == 0 ? 100 : 50;
        // Only the first pawn found is paid, so several on these squares earn no more than one.
        break;
      }
    r.blackSum += 50 * c.blackChariots + 50;
    if (c.redAdvisors <= 1)
      for (PieceIndex ch : kBlackChariots)
        if (posPiece[ch] != 0 && dangerous_Black_Pawns[posPiece[ch]] != 0) r.blackSum += c.redAdvisors == 0 ? 200 : 100;
    // The f2 king goes without the bonus for two horses near the palace.
    if constexpr (W == Wing::D)
      if (c.horsesOnPost == 2) r.blackSum += 150;
  }
  // From here on the terms apply whether or not horseBehindKing held. The horse on f4 needs f3
  // empty because that is its leg towards e2.
  if (blackHorseOn(onWing<W>("f4"_sq)) && isEmpty(onWing<W>("f3"_sq))) r.blackSum += 50;
  if (blackPawnOn(onWing<W>("c3"_sq))) r.blackSum += 75;
  if (blackPawnOn("e3"_sq)) r.blackSum += 100;
  if (blackPawnOn(onWing<W>("d4"_sq))) r.blackSum += 75;
  if (blackPawnOn(onWing<W>("c4"_sq))) r.blackSum += 33;
  if (blackPawnOn("e4"_sq)) r.blackSum += 33;
  horseOnC3<W>(c, r);
}

template <Wing W>
void evalAttackOnFrontCorner(ScoreRecord& r) {
  const Counts c = readCounts(r);
  // These small pawn bonuses stand outside the strength test in strongAttack, which may pay again
  // for a pawn on e3 or c3.
  if (blackPawnOn("e3"_sq) || blackPawnOn(onWing<W>("c3"_sq))) r.blackSum += 50;
  if (blackPawnOn(onWing<W>("c1"_sq)) || blackPawnOn("e1"_sq)) r.blackSum += 20;
  chariotTerms<W>(c, r);
  cannonLineThreats(kFlights<W>, c.blackHorses != 0, c, r);
  strongAttack<W>(c, r);
  cannonJump(onWing<W>("b2"_sq), onWing<W>("c2"_sq), onWing<W>("a2"_sq), "e2"_sq, c, r);
  cannonJump(onWing<W>("f2"_sq), "e2"_sq, onWing<W>("g2"_sq), onWing<W>("d2"_sq), c, r);
  cannonJump(onWing<W>("d4"_sq), onWing<W>("d3"_sq), onWing<W>("d5"_sq), onWing<W>("d1"_sq), c, r);
  // The same horse and chariot pair was already scored in chariotTerms. These bonuses come on top,
  // 100 for each of e2 and e1 that is empty or red, and need a horse on post.
  if (c.horsesOnPost != 0 && c.blackChariots >= 1 && blackHorseOn(onWing<W>("b1"_sq)) &&
      blackChariotOn(onWing<W>("c1"_sq))) {
    if (emptyOrRed("e2"_sq)) r.blackSum += 100;
    if (emptyOrRed("e1"_sq)) r.blackSum += 100;
  }
}

}  // namespace

void evalAttackOnRedKingD2(ScoreRecord& r) { evalAttackOnFrontCorner<Wing::D>(r); }
void evalAttackOnRedKingF2(ScoreRecord& r) { evalAttackOnFrontCorner<Wing::F>(r); }

}  // namespace cc
