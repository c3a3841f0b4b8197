// Black's attack on the red king on d1 and on f1, the sides of its palace.
// The f1 king is written with the d1 king's square names read through the
// file mirror; where it differs, the difference is marked.
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/evaluation/palace/red_king_attack.h"
#include "cc_engine/evaluation/probe_moves.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/horse_check_squares.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/movers.h"

namespace cc {
namespace {

using namespace red_king;
using namespace square_names;

// The f1 king's chariot rank threat takes its flight squares back rank first.
template <Wing W>
constexpr LineFlights kFlights =
    W == Wing::D ? LineFlights{{"d2"_sq, "d0"_sq}, {"e1"_sq, 0}, {"d2"_sq, "d0"_sq}, {"e1"_sq, 0}}
                 : LineFlights{{"f0"_sq, "f2"_sq}, {"e1"_sq, 0}, {"f2"_sq, "f0"_sq}, {"e1"_sq, 0}};

// A cannon crossing to the king's file on its own rank, one screen from the
// king, when the king's advisors stand on e1 and d2.
template <Wing W>
void cannonDropsOnKingFile(ScoreRecord& r) {
  const Square king = posPiece[piece::RedKing];
  for (PieceIndex cn : kBlackCannons) {
    const Square s = posPiece[cn];
    // A square of 0 means the cannon is off the board. Rank 1 is left out because it is the king's
    // own rank, so x would be the king's square instead of a drop square.
    if (s == 0 || !fileOnWingSide<W>(s, 4, 8) || rankOf(s) == 1) continue;
    const Square x = squareAt(fileOf(king), rankOf(s));
    Square cross = 0;
    findRankCrossSquare(cn, piece::RedKing, cross);
    // The drop square must be empty and match the crossing square just looked up, and from it the
    // cannon must be able to take the king. All this is tested while the cannon still stands on s.
    if (!isEmpty(x) || cross != x || !cannonCanCapture(x, piece::RedKing) || !isMoveSafeForSide(s, x, Black)) continue;
    // With the cannon lifted for the rest of this pass, red must have no capture on x and no piece
    // to put between x and the advisor on d2. A second piece in between would spoil the single
    // screen.
    LiftedPiece lifted(s);
    if (findRedCapturerOf(x) == 0 && redCanInterpose(x, onWing<W>("d2"_sq)) == 0) mateThreat(r);
  }
}

// Returns whether the step on the back-corner advisor follows.
template <Wing W>
bool advisorOnCentre(const Counts& c, ScoreRecord& r) {
  // With one horse on post and one chariot this gives 50 * 2 + 33 = 133. The d0 test further down
  // adds 100 or 50 more, so the same advisor pays twice here before the caller goes on to
  // backCornerAdvisor.
  if (redAdvisorOn(onWing<W>("d0"_sq))) r.blackSum += 50 * (c.horsesOnPost + c.blackChariots) + 33;
  if (redAdvisorOn(onWing<W>("d2"_sq))) {
    if (c.blackMajors >= 2) r.blackSum += 50;
    cannonDropsOnKingFile<W>(r);
  }
  if (redAdvisorOn(onWing<W>("d0"_sq))) {
    r.blackSum += c.blackMajors >= 2 ? 100 : 50;
    return true;
  }
  return false;
}

// Reached in two ways: with no advisor on e1, or after advisorOnCentre has already found the
// advisor on d0. Only the first way needs the test for d0 here.
template <Wing W>
void backCornerAdvisor(const Counts& c, ScoreRecord& r) {
  if (!redAdvisorOn(onWing<W>("d0"_sq))) return;
  // s drops to 0 only when black has no chariot and at most one major. With red on e1 and one
  // horse on post, one cannon and one chariot, the sum is 33 + 50 + 25 + 50 = 158, the horse share
  // being rounded down.
  const int s = (c.blackChariots == 0 && c.blackMajors <= 1) ? 0 : 1;
  if (holdsRed("e1"_sq))
    r.blackSum += 100 * c.horsesOnPost / 3 + 50 * s + 25 * c.blackCannons + 50 * c.blackChariots;
  else
    r.blackSum += 50 * s;
}

// A chariot on (or sliding to) `corner`, beside a pawn on c2.
template <Wing W>
void chariotBesidePawn(Square corner, Square cannonSq, int blackToMoveValue, int redToMoveValue, const Counts& c,
                       ScoreRecord& r) {
  if (!blackChariotOn(corner) && !blackChariotCanSlideTo(corner)) return;
  // A red attack on the corner cuts the bonus to a flat 50, unless a black cannon stands on
  // cannonSq, in which case the full value for the side to move is paid.
  if (!blackCannonOn(cannonSq) && attackedByRed(corner) != 0)
    r.blackSum += 50;
  else
    r.blackSum += c.blackToMove ? blackToMoveValue : redToMoveValue;
}

template <Wing W>
void pawnTerms(const Counts& c, ScoreRecord& r) {
  if (c.pawnsNearPalace == 0 || c.blackMajors == 0) return;
  // The flag makes the zone bonus a single 50, however many pawns qualify. The loop relies on the
  // five black pawn indices being consecutive.
  bool inZone = false;
  for (PieceIndex p = piece::BlackPawn1; p <= piece::BlackPawn5; ++p) {
    const Square s = posPiece[p];
    if (s != 0 && blackPawnZone[s] != 0 && fileOnWingSide<W>(s, 0, 4)) inZone = true;
  }
  if (inZone) r.blackSum += 50;
  if (blackPawnOn(onWing<W>("c2"_sq))) {
    r.blackSum += 50;
    if (c.blackChariots >= 1 && isEmpty(onWing<W>("c0"_sq)) && emptyOrRed(onWing<W>("c1"_sq))) {
      // Each missing elephant adds 100, and so does an a2 without one. For b0 with black to move
      // that is 300 with two elephants, one of them on a2, and 600 with none. The b1 call runs
      // from 200 to 400, and both calls may pay.
      const int a2Open = redElephantOn(onWing<W>("a2"_sq)) ? 0 : 1;
      chariotBesidePawn<W>(onWing<W>("b0"_sq), onWing<W>("a0"_sq), 100 * (5 - c.redElephants + a2Open), 200, c, r);
      chariotBesidePawn<W>(onWing<W>("b1"_sq), onWing<W>("a1"_sq), 100 * (4 - c.redElephants), 100, c, r);
    }
  }
  if (blackPawnOn("e2"_sq)) r.blackSum += c.redAdvisors == 0 ? 100 : 50;
  if (blackPawnOn(onWing<W>("c3"_sq))) r.blackSum += 50;
}

// Kept apart from pawnTerms, whose early return on too few majors does not apply here. A pawn on
// e2 can therefore be paid in both places. The cannon bonus asks only for the king's file, not for
// a clear line or a screen.
template <Wing W>
void pawnOnE2(const Counts& c, ScoreRecord& r) {
  if (!blackPawnOn("e2"_sq)) return;
  r.blackSum += 50 * c.blackChariots;
  for (PieceIndex cn : kBlackCannons)
    if (posPiece[cn] != 0 && fileOf(posPiece[cn]) == fileOf(onWing<W>("d0"_sq))) r.blackSum += 50;
}

// The f1 king's own step: a horse on h1 beside a chariot coming to g1.
void horseOnH1(const Counts& c, ScoreRecord& r) {
  if (!blackHorseOn("h1"_sq)) return;
  if (redAdvisorOn("e1"_sq)) r.blackSum += 33;
  // A horse that red attacks earns nothing here. Otherwise the chariot's access to g1 is worth 400
  // with black to move and 200 with red to move, and 50 is paid when g1 is out of reach.
  if (c.blackChariots >= 1 && attackedByRed("h1"_sq) == 0)
    r.blackSum += blackChariotCanSlideTo("g1"_sq) ? (c.blackToMove ? 400 : 200) : 50;
}

template <Wing W>
void cannonTerms(const Counts& c, ScoreRecord& r) {
  if (c.blackCannons == 0 || c.blackMajors < 2) return;
  const Square king = posPiece[piece::RedKing];
  if (redAdvisorOn("e1"_sq)) {
    for (PieceIndex cn : kBlackCannons) {
      const Square s = posPiece[cn];
      if (s == 0 || fileOf(s) != fileOf(king)) continue;
      // With one chariot and more than two majors, a cannon on the king's file brings 100, or 150
      // if it can slide to the king. With exactly two majors it brings 33 + 33 = 66.
      if (c.blackMajors > 2)
        r.blackSum += 50 * c.blackChariots + 50 + (canSlideTo(cn, king) ? 50 : 0);
      else
        r.blackSum += 100 * c.blackChariots / 3 + 33;
    }
  }
  bool front = redAdvisorOn(onWing<W>("d2"_sq)) || blackPawnOn("e2"_sq);
  // On the f1 king a chariot that can come to e1 does as well.
  if constexpr (W == Wing::F) front = front || blackChariotCanSlideTo("e1"_sq);
  if (!(c.redMajors >= 2 && (redAdvisorOn(onWing<W>("d0"_sq)) || blackChariotOn("e0"_sq)) && front)) return;
  for (PieceIndex cn : kBlackCannons) {
    const Square s = posPiece[cn];
    if (s == 0) continue;
    const bool backRank = s == onWing<W>("g0"_sq) || s == onWing<W>("h0"_sq) || s == onWing<W>("i0"_sq);
    // Past this point a cannon counts only on the wing away from the king: the three outer
    // back-rank squares, or ranks 1 to 3 of the four outer files.
    const bool wing = fileOnWingSide<W>(s, 5, 8) && rankOf(s) >= 1 && rankOf(s) <= 3;
    if (!backRank && !wing) continue;
    // Here the threat is the pawn's step from e2 to e1, recorded whoever is to move, with a flat
    // 200 added when it is red's turn. The slide to e1 is scored only when this pattern is
    // missing.
    if (blackChariotOn("e0"_sq) && blackPawnOn("e2"_sq)) {
      if (!c.blackToMove) r.blackSum += 200;
      mateThreat(r, move("e2"_sq, "e1"_sq));
    } else if (canSlideTo(cn, "e1"_sq)) {
      const int s2 = (c.blackChariots >= 1 && c.redElephants == 0 && blackPawnOn("e3"_sq)) ? 1 : 0;
      // With one horse on post, one chariot, one pawn near the palace and s2 set, this is 50 + 200
      // + 50 + 100 = 400.
      r.blackSum += 50 * c.horsesOnPost + 100 * (s2 + c.blackChariots) + 50 * c.pawnsNearPalace + 100;
    }
  }
}

template <Wing W>
void horseChecks(const Counts& c, ScoreRecord& r) {
  if (c.blackHorses == 0) return;
  // The pattern depends on the board and not on the horse, so it is worked out once before the
  // loop.
  const bool pattern = (redAdvisorOn(onWing<W>("d2"_sq)) && blackChariotOn("e0"_sq)) ||
                       (redAdvisorOn(onWing<W>("d0"_sq)) && blackChariotOrPawnOn("e2"_sq));
  for (PieceIndex h : kBlackHorses) {
    if (posPiece[h] == 0) continue;
    std::int32_t checks[2];
    horseCheckSquares(h, checks, posPiece[piece::RedKing]);
    // An entry of 0 stands for no check square. Each real one pays separately, so a horse with two
    // check squares is scored twice.
    for (Square s : checks)
      if (s != 0 && pattern) r.blackSum += evalBlackKnightCheckThreat(h, r, 0, 0) + 25;
  }
}

// The king must already stand on d1 or f1 to match W: some steps read its square from posPiece,
// others use fixed square names.
template <Wing W>
void evalAttackOnSideSquare(ScoreRecord& r) {
  const Counts c = readCounts(r);
  chariotLineThreats(kFlights<W>, c, r);
  cannonLineThreats(kFlights<W>, c.blackHorses != 0, c, r);
  // The short circuit matters: without an advisor on e1 advisorOnCentre is not run at all, and
  // with one its result decides whether the corner step follows.
  if (!redAdvisorOn("e1"_sq) || advisorOnCentre<W>(c, r)) backCornerAdvisor<W>(c, r);
  pawnTerms<W>(c, r);
  pawnOnE2<W>(c, r);
  if constexpr (W == Wing::F) horseOnH1(c, r);
  cannonTerms<W>(c, r);
  // e1 lies on the mirror's own axis, so it is written without onWing. Of several threat moves the
  // later one is kept, which makes the order of these calls significant.
  cannonJump(onWing<W>("b1"_sq), onWing<W>("c1"_sq), onWing<W>("a1"_sq), "e1"_sq, c, r);
  cannonJump(onWing<W>("f1"_sq), "e1"_sq, onWing<W>("g1"_sq), onWing<W>("d1"_sq), c, r);
  cannonJump(onWing<W>("d3"_sq), onWing<W>("d2"_sq), onWing<W>("d4"_sq), onWing<W>("d0"_sq), c, r);
  horseChecks<W>(c, r);
}

}  // namespace

void evalAttackOnRedKingD1(ScoreRecord& r) { evalAttackOnSideSquare<Wing::D>(r); }
void evalAttackOnRedKingF1(ScoreRecord& r) { evalAttackOnSideSquare<Wing::F>(r); }

}  // namespace cc
