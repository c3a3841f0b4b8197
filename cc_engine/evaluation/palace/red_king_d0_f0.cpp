// Black's attack on the red king on d0 and on f0, the back corners of its
// palace. The f0 king is written with the d0 king's square names read
// through the file mirror; where it differs, the difference is marked.
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/evaluation/palace/red_king_attack.h"
#include "cc_engine/evaluation/probe_moves.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/movers.h"

namespace cc {
namespace {

using namespace red_king;
using namespace square_names;

template <Wing W>
constexpr Square m(Square s) {
  return onWing<W>(s);
}

template <Wing W>
constexpr LineFlights kFlights = {{m<W>("d1"_sq), 0}, {"e0"_sq, 0}, {m<W>("d1"_sq), 0}, {"e0"_sq, 0}};

// Cannons up the king's file, with the king stepping to e0 out of the way.
template <Wing W>
void cannonsOnKingFile(const Counts& c, ScoreRecord& r) {
  if (c.bC == 0) return;
  const Square king = posPiece[piece::RedKing];
  LiftedPiece lifted(king);
  for (PieceIndex cn : kBlackCannons) {
    const Square s = posPiece[cn];
    if (s == 0 || fileOf(s) != fileOf(king) || rankOf(s) < 3) continue;
    if (!blackAttacksOrFaces("e0"_sq)) continue;
    r.blackSum += 25 + (c.majB > 2 ? 10 * rankOf(s) : 0);
    if (c.majB > 2 && canSlideTo(cn, king)) r.blackSum += 100;
  }
}

template <Wing W>
void chariotTerms(const Counts& c, ScoreRecord& r) {
  if (c.bR == 0) return;
  if (blackHorseOn(m<W>("b1"_sq)) && blackChariotOn(m<W>("c1"_sq)) && emptyOrRed("e1"_sq) &&
      blackAttacksOrFaces("e0"_sq)) {
    if (attackedByRed(m<W>("b1"_sq)) == 0) mateThreat(r, move(m<W>("c1"_sq), "e1"_sq));
    r.blackSum += 50;
  }
  for (PieceIndex ch : kBlackChariots)
    if (posPiece[ch] != 0 && fileOnWingSide<W>(posPiece[ch], 0, 3)) r.blackSum += 25;
  chariotLineThreats(kFlights<W>, c, r);
}

template <Wing W>
void pawnChecks(const Counts& c, ScoreRecord& r) {
  if (c.bH >= 1) {
    forEachOpenHorseRoute<Black>([&](const HorseRoute& route) {
      r.blackSum += 25;
      TrialMove trial(route.from, route.routeSquare);
      if (findRedCapturerOf(route.routeSquare) != 0) return;
      if (findRedMoverTo(route.checkLeg) == 0)
        mateThreat(r, move(route.from, route.routeSquare));
      else
        r.blackSum += 100;
    });
  }
  // Pawns stepping next to the king, each tried with the pawn lifted.
  auto pawnSteps = [&](Square from, int bonus, std::initializer_list<Square> targets) {
    if (!blackPawnOn(from)) return;
    LiftedPiece lifted(from);
    r.blackSum += bonus;
    for (Square to : targets)
      if (findRedCapturerOf(to) == 0) mateThreat(r, move(from, to));
  };
  pawnSteps(m<W>("f0"_sq), 100, {"e0"_sq});
  pawnSteps(m<W>("d2"_sq), 100, {m<W>("d1"_sq)});
  pawnSteps(m<W>("c1"_sq), 100, {m<W>("d1"_sq), m<W>("c0"_sq)});
  pawnSteps(m<W>("b0"_sq), 50, {m<W>("c0"_sq)});
  if (blackPawnOn(m<W>("b1"_sq)) || blackPawnOn(m<W>("c2"_sq)) || blackPawnOn(m<W>("d3"_sq)))
    r.blackSum += 25 + 100 * ((c.rR == 0) + (c.rR == 0 && c.majR < 3));
}

template <Wing W>
void pawnTerms(const Counts& c, ScoreRecord& r) {
  if (c.P == 0 && c.bR == 0) return;
  const int even = c.majR <= c.majB ? 1 : 0;
  if (blackPawnOn(m<W>("c3"_sq)) || blackPawnOn(m<W>("b2"_sq)))
    r.blackSum += 25 * even + (c.rA == 0 ? 33 : 0) + 100 * (2 - c.rA) / 6 + 10 * (2 - c.rE);
  if (blackPawnOn(m<W>("c1"_sq)) || blackPawnOn(m<W>("c2"_sq)) || blackPawnOn(m<W>("d2"_sq))) {
    r.blackSum += 33 * even + (c.rA == 0 ? 50 : 0) + (c.rE < 2 ? 25 : 0) + 25 * (2 - c.rA);
    r.blackSum += evalBlackChariotCheckRoutes();
    for (PieceIndex ch : kBlackChariots) {
      const Square s = posPiece[ch];
      if (s == 0 || !fileOnWingSide<W>(s, 0, 3)) continue;
      Square q = 0;
      findRankAttackSquare(piece::RedKing, ch, q);
      if (q == 0) continue;
      r.blackSum += 100;
      if (findRedCapturerOf(q) == 0) r.blackSum += 200;
    }
  }
  const int noAdvisor = c.rA == 0 ? 50 : 0;
  if (blackPawnOn("e1"_sq)) {
    const int s = (c.majB >= c.majR && c.majB >= 2) ? 1 : 0;
    r.blackSum += 100 * (c.H + (c.majB > 2) + s) + noAdvisor + 150 * c.bR;
  } else if (blackChariotOn("e1"_sq)) {
    const int s = (c.majB >= c.majR && c.majB >= 3) ? 1 : 0;
    r.blackSum += 100 * (c.H + (c.majB > 3) + s + (c.bR == 2)) + noAdvisor;
  } else {
    return;
  }
  pawnChecks<W>(c, r);
}

template <Wing W>
void heavyTerms(const Counts& c, ScoreRecord& r) {
  if (c.majB <= 2) return;
  if (c.bR >= 1 && holdsRed("e0"_sq)) r.blackSum += 50;
  if (c.bC != 2 || c.bR == 0) return;
  // The f0 king's cannon pair stands on i0 and g4, not on the mirror of c1.
  const Square second = W == Wing::D ? "c1"_sq : "g4"_sq;
  if (!blackCannonOn(m<W>("a0"_sq)) || !blackCannonOn(second)) return;
  bool chariotComes = false;
  for (PieceIndex ch : kBlackChariots) {
    const Square s = posPiece[ch];
    if (s != 0 && fileOf(s) == fileOf(m<W>("b0"_sq)) && canSlideTo(ch, m<W>("b0"_sq))) chariotComes = true;
  }
  if (!chariotComes) return;
  const bool unguarded =
      attackedByRed(m<W>("a1"_sq)) == 0 && attackedByRed(m<W>("b0"_sq)) == 0 && attackedByRed(m<W>("b2"_sq)) == 0;
  if (unguarded)
    r.blackSum += c.blackToMove ? 700 : 200;
  else
    r.blackSum += 100;
}

template <Wing W>
void horseTerms(const Counts& c, ScoreRecord& r) {
  if (!(c.H >= 1 && 5 * (c.bH + 2 * c.bR + c.bC) + c.P >= 7)) return;
  if (blackHorseOn(m<W>("b1"_sq)) && blackChariotOn(m<W>("c1"_sq))) r.blackSum += 100;
  const bool fewAdvisors = c.rA == 0 || (c.rA == 1 && !redAdvisorOn("e1"_sq));
  if (!fewAdvisors || !blackHorseOn(m<W>("f2"_sq))) return;
  r.blackSum += 25 * (4 - c.rA - c.rE) + 50 * c.bR;
  if (blackPawnOn("e1"_sq) && isEmpty(m<W>("f1"_sq)) && isEmpty("e2"_sq)) {
    for (Square to : {m<W>("d1"_sq), "e0"_sq}) {
      if (attackedByRed(to) == 0)
        mateThreat(r, move("e1"_sq, to));
      else
        r.blackSum += 50 * c.bR + 50;
    }
    r.blackSum += 50 * c.P;
  }
  if (c.rR == 0 && c.majR <= 1) r.blackSum += 100;
  if (c.H == 2 && !redCannonOn(m<W>("c1"_sq))) r.blackSum += 150;
}

template <Wing W>
void evalAttackOnBackCorner(ScoreRecord& r) {
  const Counts c = readCounts(r);
  if (c.majB != 0 || c.P != 0) {
    cannonsOnKingFile<W>(c, r);
    chariotTerms<W>(c, r);
    cannonLineThreats(kFlights<W>, c.bH != 0, c, r);
    pawnTerms<W>(c, r);
    heavyTerms<W>(c, r);
  }
  horseTerms<W>(c, r);
  cannonJump(m<W>("b0"_sq), m<W>("c0"_sq), m<W>("a0"_sq), "e0"_sq, c, r);
  cannonJump(m<W>("f0"_sq), "e0"_sq, m<W>("g0"_sq), m<W>("d0"_sq), c, r);
  cannonJump(m<W>("d2"_sq), m<W>("d1"_sq), m<W>("d3"_sq), m<W>("d0"_sq), c, r);
  if (redElephantOn(m<W>("c0"_sq)) && redElephantOn("e2"_sq)) r.redSum -= 20;
}

}  // namespace

void evalAttackOnRedKingD0(ScoreRecord& r) { evalAttackOnBackCorner<Wing::D>(r); }
void evalAttackOnRedKingF0(ScoreRecord& r) { evalAttackOnBackCorner<Wing::F>(r); }

}  // namespace cc
