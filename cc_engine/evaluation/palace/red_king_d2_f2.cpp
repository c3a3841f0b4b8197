// Black's attack on the red king on d2 and on f2, the front corners of its
// palace. The f2 king is written with the d2 king's square names read
// through the file mirror; where it differs, the difference is marked.
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/evaluation/palace/red_king_attack.h"
#include "cc_engine/evaluation/tables/pattern_tables.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/line_tests.h"

namespace cc {
namespace {

using namespace red_king;
using namespace red_king::sq;

template <Wing W>
constexpr Square m(Square s) {
  return onWing<W>(s);
}

// The flight squares are the same on both wings but for the king's file.
template <Wing W>
constexpr LineFlights kFlights = {{m<W>(d1), 0}, {e2, 0}, {m<W>(d1), 0}, {e2, 0}};

template <Wing W>
void chariotTerms(const Counts& c, ScoreRecord& r) {
  if (c.bR == 0) return;
  // A horse on b1 behind a chariot on c1 that swings to e1.
  if (blackHorseOn(m<W>(b1)) && blackChariotOn(m<W>(c1)) && emptyOrRed(e1) && blackAttacksOrFaces(e2)) {
    if (attackedByRed(m<W>(b1)) == 0) mateThreat(r, move(m<W>(c1), e1));
    r.blackSum += 50;
  }
  chariotLineThreats(kFlights<W>, c, r);
  if (c.bH >= 1) r.blackSum += 50 * (c.H + c.bR);
}

template <Wing W>
PieceIndex otherBlackHorse(Square besides) {
  return board[besides] == piece::BlackHorse1 ? piece::BlackHorse2 : piece::BlackHorse1;
}

// Whether the horse terms go on past the king's back corner.
template <Wing W>
bool horseBehindKing(const Counts& c, ScoreRecord& r) {
  const Square corner = m<W>(f0), beside = m<W>(f1);
  if ((blackHorseOn(corner) && isEmpty(e0) && isEmpty(beside)) || (blackChariotOn(e1) && blackHorseOn(corner))) {
    r.blackSum += (c.rR == 0 ? 25 * (4 - c.rE - c.rA) : 0) + (c.rA == 0 ? 25 : 0) + (c.H == 2 ? 75 : 0);
    r.blackSum += evalBlackKnightCheckThreat(otherBlackHorse<W>(corner), r, e0, beside);
    return true;
  }
  if (blackChariotOn(e1)) {
    for (PieceIndex h : kBlackHorses)
      if (posPiece[h] != 0) r.blackSum += evalBlackKnightCheckThreat(h, r, 0, 0);
    return true;
  }
  return false;
}

template <Wing W>
void pawnPush(Square from, Square to, ScoreRecord& r) {
  if (!blackPawnOn(from)) return;
  if (findPinner(board[from]) == 0 && findRedCapturerOf(to) == 0) mateThreat(r, move(from, to));
  else r.blackSum += 100;
}

template <Wing W>
void pawnPushes(ScoreRecord& r) {
  pawnPush<W>(m<W>(e3), m<W>(d3), r);
  pawnPush<W>(m<W>(c3), m<W>(d3), r);
  if constexpr (W == Wing::D) {
    pawnPush<W>(b2, c2, r);
    pawnPush<W>(c3, c2, r);
  } else {
    // The f2 king tries the pawn in front of the g-file first.
    pawnPush<W>(g3, g2, r);
    pawnPush<W>(h2, g2, r);
  }
}

template <Wing W>
void horseOnC3(const Counts& c, ScoreRecord& r) {
  if (!blackHorseOn(m<W>(c3))) return;
  const bool d3Empty = isEmpty(m<W>(d3)), c2Empty = isEmpty(m<W>(c2));
  if (d3Empty || holdsRed(e2)) r.blackSum += 50;
  if (c2Empty) r.blackSum += 50;
  if (c.bR >= 1 || c.bC == 2) {
    if (d3Empty && c2Empty) r.blackSum += 50 * c.bR + 100;
    for (PieceIndex ch : kBlackChariots) {
      const Square s = posPiece[ch];
      if (s != 0 && fileOnWingSide<W>(s, 0, 3) && rankOf(s) <= 4) r.blackSum += 75;
    }
    for (PieceIndex cn : kBlackCannons) {
      const Square s = posPiece[cn];
      if (s != 0 && fileOnWingSide<W>(s, 0, 3) && rankOf(s) <= 4) r.blackSum += fileOnWingSide<W>(s, 0, 0) ? 75 : 50;
    }
    if (blackCannonOn(m<W>(d9)) || blackCannonOn(m<W>(d8)) || blackCannonOn(m<W>(d7))) r.blackSum += 100;
  }
  if (c.H == 2) r.blackSum += 50 + (c.P != 0 ? 50 : 0) + (c.majB > 2 ? 50 : 0);
}

template <Wing W>
void strongAttack(const Counts& c, ScoreRecord& r) {
  if (!(c.H >= 1 && 5 * (c.bC + 2 * c.bR + c.bH) + c.P >= 7)) return;
  if (redAdvisorOn(e1) && !c.blackToMove) return;
  if (horseBehindKing<W>(c, r)) {
    pawnPushes<W>(r);
    const Square pawns[4] = {m<W>(c4), e4, m<W>(b3), m<W>(f3)};
    for (Square s : pawns)
      if (blackPawnOn(s)) {
        r.blackSum += c.rA == 0 ? 100 : 50;
        break;
      }
    r.blackSum += 50 * c.bR + 50;
    if (c.rA <= 1)
      for (PieceIndex ch : kBlackChariots)
        if (posPiece[ch] != 0 && dangerous_Black_Pawns[posPiece[ch]] != 0) r.blackSum += c.rA == 0 ? 200 : 100;
    // The f2 king goes without the bonus for two horses near the palace.
    if constexpr (W == Wing::D)
      if (c.H == 2) r.blackSum += 150;
  }
  if (blackHorseOn(m<W>(f4)) && isEmpty(m<W>(f3))) r.blackSum += 50;
  if (blackPawnOn(m<W>(c3))) r.blackSum += 75;
  if (blackPawnOn(e3)) r.blackSum += 100;
  if (blackPawnOn(m<W>(d4))) r.blackSum += 75;
  if (blackPawnOn(m<W>(c4))) r.blackSum += 33;
  if (blackPawnOn(e4)) r.blackSum += 33;
  horseOnC3<W>(c, r);
}

template <Wing W>
void evalAttackOnFrontCorner(ScoreRecord& r) {
  const Counts c = readCounts(r);
  if (blackPawnOn(e3) || blackPawnOn(m<W>(c3))) r.blackSum += 50;
  if (blackPawnOn(m<W>(c1)) || blackPawnOn(e1)) r.blackSum += 20;
  chariotTerms<W>(c, r);
  cannonLineThreats(kFlights<W>, c.bH != 0, c, r);
  strongAttack<W>(c, r);
  if (c.H != 0 && c.bC >= 1) {
    cannonJump(m<W>(b2), m<W>(c2), m<W>(a2), e2, r);
    cannonJump(m<W>(f2), e2, m<W>(g2), m<W>(d2), r);
    cannonJump(m<W>(d4), m<W>(d3), m<W>(d5), m<W>(d1), r);
  }
  if (c.H != 0 && c.bR >= 1 && blackHorseOn(m<W>(b1)) && blackChariotOn(m<W>(c1))) {
    if (emptyOrRed(e2)) r.blackSum += 100;
    if (emptyOrRed(e1)) r.blackSum += 100;
  }
}

}  // namespace

void evalAttackOnRedKingD2(ScoreRecord& r) { evalAttackOnFrontCorner<Wing::D>(r); }
void evalAttackOnRedKingF2(ScoreRecord& r) { evalAttackOnFrontCorner<Wing::F>(r); }

}  // namespace cc
