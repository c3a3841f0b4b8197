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

// From the corner the king can step only to d1 or e0: a check along its rank leaves it d1, one
// along its file leaves it e0.
template <Wing W>
constexpr LineFlights kFlights = {{onWing<W>("d1"_sq), 0}, {"e0"_sq, 0}, {onWing<W>("d1"_sq), 0}, {"e0"_sq, 0}};

// Cannons up the king's file, with the king stepping to e0 out of the way.
template <Wing W>
void cannonsOnKingFile(const Counts& c, ScoreRecord& r) {
  if (c.blackCannons == 0) return;
  const Square king = posPiece[piece::RedKing];
  // The king is lifted so that lines through its square reach e0: a chariot on a0 with b0 and c0
  // empty then attacks e0.
  LiftedPiece lifted(king);
  for (PieceIndex cn : kBlackCannons) {
    const Square s = posPiece[cn];
    if (s == 0 || fileOf(s) != fileOf(king) || rankOf(s) < 3) continue;
    if (!blackAttacksOrFaces("e0"_sq)) continue;
    // The bonus grows with the cannon's rank: on rank 5 with three black majors it is 25 + 50, and
    // 100 more when the file down to the king is empty.
    r.blackSum += 25 + (c.blackMajors > 2 ? 10 * rankOf(s) : 0);
    if (c.blackMajors > 2 && canSlideTo(cn, king)) r.blackSum += 100;
  }
}

template <Wing W>
void chariotTerms(const Counts& c, ScoreRecord& r) {
  if (c.blackChariots == 0) return;
  if (blackHorseOn(onWing<W>("b1"_sq)) && blackChariotOn(onWing<W>("c1"_sq)) && emptyOrRed("e1"_sq) &&
      blackAttacksOrFaces("e0"_sq)) {
    if (attackedByRed(onWing<W>("b1"_sq)) == 0) mateThreat(r, move(onWing<W>("c1"_sq), "e1"_sq));
    r.blackSum += 50;
  }
  for (PieceIndex ch : kBlackChariots)
    if (posPiece[ch] != 0 && fileOnWingSide<W>(posPiece[ch], 0, 3)) r.blackSum += 25;
  chariotLineThreats(kFlights<W>, c, r);
}

template <Wing W>
void pawnChecks(const Counts& c, ScoreRecord& r) {
  if (c.blackHorses >= 1) {
    forEachOpenHorseRoute<Black>([&](const HorseRoute& route) {
      r.blackSum += 25;
      TrialMove trial(route.from, route.routeSquare);
      // Tested with the horse already on its new square: a red capture there leaves only the 25,
      // and a red piece able to step onto the leg turns the threat into 100.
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
  pawnSteps(onWing<W>("f0"_sq), 100, {"e0"_sq});
  pawnSteps(onWing<W>("d2"_sq), 100, {onWing<W>("d1"_sq)});
  // If both steps are free, black is to move and no threat was awarded before, this adds 100 +
  // 3500 + 350, and c1 to c0 replaces c1 to d1 as the threat move.
  pawnSteps(onWing<W>("c1"_sq), 100, {onWing<W>("d1"_sq), onWing<W>("c0"_sq)});
  pawnSteps(onWing<W>("b0"_sq), 50, {onWing<W>("c0"_sq)});
  // One pawn is enough and more add nothing: 25 while red has a chariot, 125 without one, 225 if
  // red's majors are also below three.
  if (blackPawnOn(onWing<W>("b1"_sq)) || blackPawnOn(onWing<W>("c2"_sq)) || blackPawnOn(onWing<W>("d3"_sq)))
    r.blackSum += 25 + 100 * ((c.redChariots == 0) + (c.redChariots == 0 && c.redMajors < 3));
}

template <Wing W>
void pawnTerms(const Counts& c, ScoreRecord& r) {
  if (c.pawnsNearPalace == 0 && c.blackChariots == 0) return;
  const int even = c.redMajors <= c.blackMajors ? 1 : 0;
  // The division truncates: no red advisor, one red elephant and equal majors give 25 + 33 + 33 +
  // 10 = 101.
  if (blackPawnOn(onWing<W>("c3"_sq)) || blackPawnOn(onWing<W>("b2"_sq)))
    r.blackSum += 25 * even + (c.redAdvisors == 0 ? 33 : 0) + 100 * (2 - c.redAdvisors) / 6 + 10 * (2 - c.redElephants);
  if (blackPawnOn(onWing<W>("c1"_sq)) || blackPawnOn(onWing<W>("c2"_sq)) || blackPawnOn(onWing<W>("d2"_sq))) {
    r.blackSum += 33 * even + (c.redAdvisors == 0 ? 50 : 0) + (c.redElephants < 2 ? 25 : 0) + 25 * (2 - c.redAdvisors);
    r.blackSum += evalBlackChariotCheckRoutes();
    for (PieceIndex ch : kBlackChariots) {
      const Square s = posPiece[ch];
      if (s == 0 || !fileOnWingSide<W>(s, 0, 3)) continue;
      // A q left at 0 means no attack square; one that is found earns 100, or 300 in all when no
      // red piece can capture on it.
      Square q = 0;
      findRankAttackSquare(piece::RedKing, ch, q);
      if (q == 0) continue;
      r.blackSum += 100;
      if (findRedCapturerOf(q) == 0) r.blackSum += 200;
    }
  }
  const int noAdvisor = c.redAdvisors == 0 ? 50 : 0;
  // For example, one horse on its post, one chariot, three majors on each side and no red advisor
  // give 100 * 3 + 50 + 150 = 500.
  if (blackPawnOn("e1"_sq)) {
    const int s = (c.blackMajors >= c.redMajors && c.blackMajors >= 2) ? 1 : 0;
    r.blackSum += 100 * (c.horsesOnPost + (c.blackMajors > 2) + s) + noAdvisor + 150 * c.blackChariots;
  } else if (blackChariotOn("e1"_sq)) {
    const int s = (c.blackMajors >= c.redMajors && c.blackMajors >= 3) ? 1 : 0;
    r.blackSum += 100 * (c.horsesOnPost + (c.blackMajors > 3) + s + (c.blackChariots == 2)) + noAdvisor;
  } else {
    // Without a black pawn or chariot on e1, pawnChecks is skipped, and the open horse routes with
    // it.
    return;
  }
  pawnChecks<W>(c, r);
}

template <Wing W>
void heavyTerms(const Counts& c, ScoreRecord& r) {
  if (c.blackMajors <= 2) return;
  if (c.blackChariots >= 1 && holdsRed("e0"_sq)) r.blackSum += 50;
  if (c.blackCannons != 2 || c.blackChariots == 0) return;
  // The f0 king's cannon pair stands on i0 and g4, not on the mirror of c1.
  const Square second = W == Wing::D ? "c1"_sq : "g4"_sq;
  if (!blackCannonOn(onWing<W>("a0"_sq)) || !blackCannonOn(second)) return;
  bool chariotComes = false;
  for (PieceIndex ch : kBlackChariots) {
    const Square s = posPiece[ch];
    // The file test leaves out a chariot that would reach b0 along rank 0.
    if (s != 0 && fileOf(s) == fileOf(onWing<W>("b0"_sq)) && canSlideTo(ch, onWing<W>("b0"_sq))) chariotComes = true;
  }
  if (!chariotComes) return;
  const bool unguarded = attackedByRed(onWing<W>("a1"_sq)) == 0 && attackedByRed(onWing<W>("b0"_sq)) == 0 &&
                         attackedByRed(onWing<W>("b2"_sq)) == 0;
  if (unguarded)
    r.blackSum += c.blackToMove ? 700 : 200;
  else
    r.blackSum += 100;
}

template <Wing W>
void horseTerms(const Counts& c, ScoreRecord& r) {
  // A lone horse gives 5 and needs two pawns near the palace to reach 7; a second horse, a cannon
  // or a chariot passes without pawns.
  if (!(c.horsesOnPost >= 1 && 5 * (c.blackHorses + 2 * c.blackChariots + c.blackCannons) + c.pawnsNearPalace >= 7))
    return;
  if (blackHorseOn(onWing<W>("b1"_sq)) && blackChariotOn(onWing<W>("c1"_sq))) r.blackSum += 100;
  const bool fewAdvisors = c.redAdvisors == 0 || (c.redAdvisors == 1 && !redAdvisorOn("e1"_sq));
  if (!fewAdvisors || !blackHorseOn(onWing<W>("f2"_sq))) return;
  r.blackSum += 25 * (4 - c.redAdvisors - c.redElephants) + 50 * c.blackChariots;
  // f1 and e2 are the legs of the horse on f2 toward e0 and d1; with both empty it covers the two
  // squares the pawn may step to.
  if (blackPawnOn("e1"_sq) && isEmpty(onWing<W>("f1"_sq)) && isEmpty("e2"_sq)) {
    for (Square to : {onWing<W>("d1"_sq), "e0"_sq}) {
      if (attackedByRed(to) == 0)
        mateThreat(r, move("e1"_sq, to));
      else
        r.blackSum += 50 * c.blackChariots + 50;
    }
    r.blackSum += 50 * c.pawnsNearPalace;
  }
  if (c.redChariots == 0 && c.redMajors <= 1) r.blackSum += 100;
  if (c.horsesOnPost == 2 && !redCannonOn(onWing<W>("c1"_sq))) r.blackSum += 150;
}

template <Wing W>
void evalAttackOnBackCorner(ScoreRecord& r) {
  const Counts c = readCounts(r);
  if (c.blackMajors != 0 || c.pawnsNearPalace != 0) {
    cannonsOnKingFile<W>(c, r);
    chariotTerms<W>(c, r);
    cannonLineThreats(kFlights<W>, c.blackHorses != 0, c, r);
    pawnTerms<W>(c, r);
    heavyTerms<W>(c, r);
  }
  horseTerms<W>(c, r);
  // In each jump the cannon's landing square, horse, gap and king stand in one line, here a0, b0,
  // c0 and d0, so the horse is the cannon's single screen.
  cannonJump(onWing<W>("b0"_sq), onWing<W>("c0"_sq), onWing<W>("a0"_sq), "e0"_sq, c, r);
  cannonJump(onWing<W>("f0"_sq), "e0"_sq, onWing<W>("g0"_sq), onWing<W>("d0"_sq), c, r);
  cannonJump(onWing<W>("d2"_sq), onWing<W>("d1"_sq), onWing<W>("d3"_sq), onWing<W>("d0"_sq), c, r);
  // Taken from red's sum, and outside the test above, so it counts even when black has no majors
  // and no pawn near the palace.
  if (redElephantOn(onWing<W>("c0"_sq)) && redElephantOn("e2"_sq)) r.redSum -= 20;
}

}  // namespace

// The wing has to match the king's real square: most terms name squares by wing, while
// cannonsOnKingFile reads where the king stands.
void evalAttackOnRedKingD0(ScoreRecord& r) { evalAttackOnBackCorner<Wing::D>(r); }
void evalAttackOnRedKingF0(ScoreRecord& r) { evalAttackOnBackCorner<Wing::F>(r); }

}  // namespace cc
