// Black's attack on the red king on its home square e0.
#include "cc_engine/evaluation/cannon_check_threats.h"
#include "cc_engine/evaluation/capture_sequence_threats.h"
#include "cc_engine/evaluation/chariot_check_threats.h"
#include "cc_engine/evaluation/palace/red_king_attack.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/evaluation/probe_moves.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/attack_counts.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/horse_check_squares.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/movers.h"
#include "cc_engine/position/pieces_between.h"

namespace cc {
namespace {

using namespace red_king;
using namespace square_names;

constexpr Square RK = "e0"_sq;

// Which corner an advisor-sacrifice term looks at; the other corner plays the
// part of `far`. Only the squares change between the two corners.
struct CornerSquares {
  Square corner, far, pawnNear, pawnFar;  // f0, d0, f1, d1 for the f0 corner
};
constexpr CornerSquares kF0Corner = {"f0"_sq, "d0"_sq, "f1"_sq, "d1"_sq};
constexpr CornerSquares kD0Corner = {"d0"_sq, "f0"_sq, "d1"_sq, "f1"_sq};

// A red advisor on the corner may be given up to open it to the chariots.
void advisorSacrifice(const CornerSquares& s, const Counts& c, ScoreRecord& r) {
  if (!redAdvisorOn(s.corner)) return;
  if (blackPawnOn(s.pawnFar)) r.blackSum += 100 * c.blackMajors / 3;
  const bool q = (blackPawnOn(s.pawnNear) && holdsRed(s.far) && blackChariotCanSlideTo(s.corner)) ||
                 bothBlackChariotsCanSlideTo(s.corner);
  if (redAdvisorOn("e1"_sq)) {
    if (q && blackCannonCanCaptureOn(s.corner)) r.blackSum += attackedByRed(s.corner) != 0 ? 25 : 300;
    return;
  }
  if (!q) return;
  bool otherPinned = false;
  for (PieceIndex a : {piece::RedAdvisor1, piece::RedAdvisor2})
    if (posPiece[a] != 0 && posPiece[a] != s.corner && findPinner(a) != 0) otherPinned = true;
  if (!(c.blackToMove || c.redAdvisors <= 1 || otherPinned)) return;
  // Unlike the black king's d9 corner, a defended d0 is worth no more than f0.
  if (findRedDefenderOf(s.corner) != 0) {
    r.blackSum += 150;
  } else if (blackPawnOn(s.pawnNear) || (blackChariotOn(s.pawnNear) && attackedByRed(s.corner) == 0)) {
    mateThreat(r);
  } else {
    r.blackSum += c.blackToMove ? 700 : 350;
  }
}

// Horse checks against the corners that red's advisors hold.
void guardedCornerHorseChecks(const Counts& c, ScoreRecord& r) {
  if (!(c.redElephants < 2 && c.redAdvisors == 2 && redAdvisorOn("d0"_sq) && redAdvisorOn("f0"_sq) &&
        blackPawnOn("e2"_sq)))
    return;
  forEachOpenHorseRoute<Black>([&](const HorseRoute& route) {
    r.blackSum += 25;
    TrialMove trial(route.from, route.routeSquare);
    if (attackedByRed(route.routeSquare) == 0) r.blackSum += findRedMoverTo(route.checkLeg) != 0 ? 100 : 700;
  });
}

void doubledChariotsOnCorners(const Counts& c, ScoreRecord& r) {
  if (c.blackChariots != 2) return;
  for (Square corner : {"d0"_sq, "f0"_sq})
    if (redAdvisorOn(corner) && redPieceAttackerOf(corner) == 0 && bothBlackChariotsCanSlideTo(corner) &&
        blackCannonCanCaptureOn(corner))
      r.blackSum += 300;
}

// A black chariot on `chariotSq` (f1 or d1) bearing on the palace centre,
// with a pawn beside the king on `pawnSq`. Only the chariot on f1 may do
// without the pawn when the other chariot reaches e1 against at most one
// advisor: on d1 the pawn is wanted, so the two wings are not mirrors here.
enum class ChariotWithoutPawn { Counts, DoesNotCount };
void chariotOnCentreRank(Square chariotSq, Square pawnSq, ChariotWithoutPawn withoutPawn, const Counts& c,
                         ScoreRecord& r) {
  PieceIndex other = 0;
  if (board[chariotSq] == piece::BlackChariot1)
    other = piece::BlackChariot2;
  else if (board[chariotSq] == piece::BlackChariot2)
    other = piece::BlackChariot1;
  else
    return;
  const bool pattern = blackPawnOn(pawnSq) || (withoutPawn == ChariotWithoutPawn::Counts && c.redAdvisors <= 1 &&
                                                posPiece[other] != 0 && canSlideTo(other, "e1"_sq));
  if (!pattern) return;
  const int n = countBlackAttacksOnRedPalaceCentre();
  if (c.redAdvisors <= n) {
    if (c.redAdvisors == 0 && attackedByRed("e1"_sq) == 0)
      mateThreat(r);
    else
      r.blackSum += 50 * (2 + (c.blackMajors > 2) + 2 * (c.blackChariots == 2)) + (blackPawnOn(pawnSq) ? 50 : 0);
  }
  if (c.redAdvisors == 0) r.blackSum += 100;
}

// A black pawn on f1 (d1): the chariots along the back rank and rank 1.
struct PawnWingSquares {
  Square pawn;
  Square backRankFrom;  // g0 (c0): the first piece met from here outward
  int backRankStep;
  Square rank1From;  // d1 (f1)
  int rank1Step;
  int chariotFileFrom, chariotFileTo;  // the back-rank chariots' files
};
constexpr PawnWingSquares kF1Pawn = {"f1"_sq, "g0"_sq, -16, "d1"_sq, 16, 5, 8};
constexpr PawnWingSquares kD1Pawn = {"d1"_sq, "c0"_sq, 16, "f1"_sq, -16, 0, 3};

bool isBlackChariot(PieceIndex p) { return p == piece::BlackChariot1 || p == piece::BlackChariot2; }

void pawnOnPalaceWing(const PawnWingSquares& s, const Counts& c, ScoreRecord& r) {
  if (!blackPawnOn(s.pawn)) return;
  if (c.blackChariots == 2 && isBlackChariot(firstPieceMetFrom(s.backRankFrom, s.backRankStep))) {
    if (isBlackChariot(firstPieceMetFrom(s.rank1From, s.rank1Step))) {
      r.blackSum += c.blackToMove ? 700 : 400;
      if (!(!isEmpty("e1"_sq) && c.blackCannons == 0)) r.blackSum += 100;
    } else {
      r.blackSum += 100;
    }
  }
  if (c.blackChariots >= 1) {
    for (PieceIndex ch : kBlackChariots) {
      const Square cs = posPiece[ch];
      if (cs == 0 || rankOf(cs) != 0 || fileOf(cs) < s.chariotFileFrom || fileOf(cs) > s.chariotFileTo) continue;
      if (!cannonCanCapture(RK, ch)) continue;
      const PieceIndex between = firstPieceBetween(cs, RK);
      if (belongsTo(between, Black) && isEmpty(posPiece[between] - 1)) r.blackSum += c.blackToMove ? 400 : 200;
    }
  }
  if (c.redAdvisors == 0) r.blackSum += 50 * c.horsesOnPost + 25;
}

void pawnTerms(const Counts& c, ScoreRecord& r) {
  if (c.pawnsNearPalace == 0) return;
  if (blackPawnOn("d1"_sq) && blackPawnOn("f1"_sq)) {
    r.blackSum += 50 * c.horsesOnPost - 50 * c.redAdvisors + 100 + 100 * c.blackChariots;
    if (blackChariotCanSlideTo("e1"_sq)) r.blackSum += 300;
    if (blackHorseOn("c1"_sq) || blackHorseOn("g1"_sq)) r.blackSum += 100;
  }
  if (c.blackChariots >= 1) {
    chariotOnCentreRank("f1"_sq, "d1"_sq, ChariotWithoutPawn::Counts, c, r);
    chariotOnCentreRank("d1"_sq, "f1"_sq, ChariotWithoutPawn::DoesNotCount, c, r);
  }
  pawnOnPalaceWing(kF1Pawn, c, r);
  pawnOnPalaceWing(kD1Pawn, c, r);
}

// A horse on c2 (g2) and a pawn on d1 (f1) that steps beside the king.
void horseAndPawnOnWing(Square horse, Square horseFront, Square pawn, Square pawnFront, Square flight,
                        Square pawnTarget, ScoreRecord& r) {
  if (!(blackHorseOn(horse) && isEmpty(horseFront) && blackPawnOn(pawn) && isEmpty(pawnFront))) return;
  r.blackSum += 25;
  if (!isCoveredFlightSquare<Black>(flight)) return;
  if (findRedCapturerOf(pawnTarget) == 0) mateThreat(r, move(pawn, pawnTarget));
  if (findRedCapturerOf("e1"_sq) == 0) mateThreat(r, move(pawn, "e1"_sq));
}

void horseInFrontOfKing(const Counts& c, ScoreRecord& r) {
  if (!blackHorseOn("e2"_sq)) return;
  const bool d2Held = !isEmpty("d2"_sq), f2Held = !isEmpty("f2"_sq), e3Held = !isEmpty("e3"_sq);
  r.redSum += 50 * d2Held + 50 * f2Held;
  if (e3Held && !blackCannonOn("e3"_sq)) r.redSum += 50;
  if (d2Held && f2Held && e3Held) r.redSum += 100;
  if (findPinner(board["e2"_sq]) == 0) r.blackSum += 100 + (c.blackChariots >= 1 ? 50 : 0);
}

enum class PinBonus { None, Weak, Strong };

PinBonus pinBonusFor(PieceIndex blocker, PieceIndex pinner) {
  const int by = pieceType[pinner];
  switch (pieceType[blocker]) {
    case ptype::Horse:
      return by == ptype::Cannon ? PinBonus::None : PinBonus::Weak;
    case ptype::Cannon:
      if (by != ptype::Cannon) return PinBonus::Strong;
      for (PieceIndex ch : kBlackChariots)
        if (posPiece[ch] != 0 && fileOf(posPiece[ch]) == 4 && canSlideTo(ch, "e1"_sq)) return PinBonus::Strong;
      return PinBonus::Weak;
    default:  // chariot
      return by == ptype::Chariot ? PinBonus::Weak : PinBonus::Strong;
  }
}

// A red horse, cannon or chariot stuck on e1 in front of the king.
void blockedCentre(const Counts& c, ScoreRecord& r) {
  if (!(c.blackChariots >= 1 || c.pawnsNearPalace != 0 || c.horsesOnPost != 0)) return;
  if (!(redHorseOn("e1"_sq) || redCannonOn("e1"_sq) || redChariotOn("e1"_sq))) return;
  const PieceIndex blocker = board["e1"_sq];
  const bool horse = redHorseOn("e1"_sq);
  if (redAdvisorOn("d0"_sq) && redAdvisorOn("f0"_sq)) {
    r.blackSum += (horse ? 25 : 0) + 100 * c.blackChariots / 3 + 100 * c.blackCannons / 5;
    const PieceIndex pinner = findPinner(blocker);
    if (pinner != 0) {
      const int even = c.redMajors <= c.blackMajors ? 1 : 0;
      switch (pinBonusFor(blocker, pinner)) {
        case PinBonus::Strong:
          r.blackSum += 50 * c.blackChariots * even + (c.blackChariots == 2 ? 50 : 0) + 25 * c.pawnsNearPalace +
                        100 * (2 - c.redElephants) / 3 + 50 * c.horsesOnPost;
          break;
        case PinBonus::Weak:
          r.blackSum += 25 * c.blackChariots * even + (horse ? 37 : 0) + (c.blackChariots == 2 ? 25 : 0) +
                        100 * c.pawnsNearPalace / 8 + 100 * (2 - c.redElephants) / 6 + 25 * c.horsesOnPost;
          break;
        case PinBonus::None:
          break;
      }
    }
  }
  // The capture sequences on the corners; each names its own flag and
  // held-square tests, and sets the exchange records only for its own call.
  for (PieceIndex ch : kBlackChariots) {
    const Square cs = posPiece[ch];
    if (cs == 0) continue;
    if (fileOf(cs) == 3)
      r.blackSum += evalCaptureSequenceThreat("d0"_sq, Black, r) + 25;
    else if (fileOf(cs) == 5)
      r.blackSum += evalCaptureSequenceThreat("f0"_sq, Black, r) + 25;
  }
  if (emptyOrRed("f0"_sq))
    r.blackSum += holdsRed("d0"_sq) ? evalCaptureSequenceThreat("f0"_sq, Black, r)
                                    : evalChariotCaptureSequenceThreat("f0"_sq, Black, r);
  if (emptyOrRed("d0"_sq))
    r.blackSum += holdsRed("f0"_sq) ? evalCaptureSequenceThreat("d0"_sq, Black, r)
                                    : evalChariotCaptureSequenceThreat("d0"_sq, Black, r);
}

void cannonsBehindTheWing(const Counts& c, ScoreRecord& r) {
  if (c.blackCannons == 0 || c.blackChariots == 0) return;
  if (blackChariotOrPawnOn("f1"_sq)) {
    if (blackCannonOn("i1"_sq) && isEmpty("h0"_sq) && isEmpty("g0"_sq) &&
        (blackChariotCanSlideTo("h0"_sq) || blackChariotCanSlideTo("g0"_sq)))
      r.blackSum += 200;
    if (blackCannonOn("h1"_sq) && isEmpty("g0"_sq) && blackChariotCanSlideTo("g0"_sq)) r.blackSum += 200;
  }
  if (blackChariotOrPawnOn("d1"_sq)) {
    if (blackCannonOn("a1"_sq) && isEmpty("b0"_sq) && isEmpty("c0"_sq) &&
        (blackChariotCanSlideTo("b0"_sq) || blackChariotCanSlideTo("c0"_sq)))
      r.blackSum += 200;
    if (blackCannonOn("b1"_sq) && isEmpty("c0"_sq) && blackChariotCanSlideTo("c0"_sq)) r.blackSum += 200;
  }
}

bool advisorOrHorseOn(Square s) { return redAdvisorOn(s) || redHorseOn(s); }

// Whether the red king, checked by a horse that has just come to s, has
// nowhere to go.
bool kingBoxedIn(Square s) {
  const bool a = advisorOrHorseOn("d0"_sq), b = advisorOrHorseOn("f0"_sq), e = advisorOrHorseOn("e1"_sq);
  const bool sOnFtoI = fileOf(s) >= 5, sOnAtoD = fileOf(s) <= 3;
  return (a && b && blackAttackerWithKing("e1"_sq) != 0) || (a && e && blackAttackerWithKing("f0"_sq) != 0) ||
         (b && e && blackAttackerWithKing("d0"_sq) != 0) || (a && blackChariotOrPawnOn("f1"_sq)) ||
         (b && blackChariotOrPawnOn("d1"_sq)) ||
         ((a || (holdsRed("d0"_sq) && sOnFtoI)) && e && (b || (holdsRed("f0"_sq) && sOnAtoD)));
}

void smotheredHorseChecks(ScoreRecord& r) {
  for (PieceIndex horse : kBlackHorses) {
    const Square from = posPiece[horse];
    if (from == 0) continue;
    std::int32_t checks[2];
    horseCheckSquares(horse, checks, RK);
    for (Square s : checks) {
      if (s == 0 || !emptyOrRed(s) || findPinner(horse) != 0) continue;
      TrialMove trial(from, s);
      if (!kingBoxedIn(s)) continue;
      r.blackSum += 25;
      if (findRedCapturerOf(s) != 0) continue;
      const Square block = (s == "g1"_sq || s == "f2"_sq) ? "f1"_sq : "d1"_sq;
      if (findRedMoverTo(block) == 0) {
        // The threat takes the award's rule: a mate-sized bonus only for the
        // first threat of the evaluation with black to move.
        mateThreat(r, move(from, s));
      } else {
        r.blackSum += 50;
      }
    }
  }
}

void pawnAndHorseOnWing(const Counts& c, ScoreRecord& r) {
  if (c.pawnsNearPalace == 0 || !blackPawnOn("d1"_sq) || !blackPawnOn("f1"_sq)) return;
  if (blackHorseOn("g1"_sq) && holdsRed("f0"_sq)) mateThreat(r, move("f1"_sq, "e1"_sq));
  if (blackHorseOn("c1"_sq) && holdsRed("d0"_sq)) mateThreat(r, move("d1"_sq, "e1"_sq));
}

// A chariot steps off d1 (f1) to uncover a horse check from c1 (g1).
struct DiscoverySquares {
  Square chariot, horse, advisorFar;  // d1, c1, f0
  Square step;                        // d2: the first probe's target
  Square advisorNear, pastCentre;     // d0, f1
  int outward;                        // toward i1 from f1
};
constexpr DiscoverySquares kFromD1 = {"d1"_sq, "c1"_sq, "f0"_sq, "d2"_sq, "d0"_sq, "f1"_sq, -16};
constexpr DiscoverySquares kFromF1 = {"f1"_sq, "g1"_sq, "d0"_sq, "f2"_sq, "f0"_sq, "d1"_sq, 16};

void discoveredCheckScore(const DiscoverySquares& s, const Counts& c, ScoreRecord& r) {
  if (findGuardedRedMoverTo(s.chariot) == 0) {
    mateThreat(r);
    if (!c.blackToMove) r.blackSum += 350;
  } else {
    r.blackSum += 50;
  }
}

void discoveredHorseCheck(const DiscoverySquares& s, const Counts& c, ScoreRecord& r) {
  if (!(blackChariotOn(s.chariot) && blackHorseOn(s.horse) && redAdvisorOn(s.advisorFar))) return;
  if ((redAdvisorOn("e1"_sq) && emptyOrRed(s.step)) || (redAdvisorOn(s.advisorNear) && redHorseOn("e1"_sq))) {
    TrialMove trial(s.chariot, s.step);
    if (attackedByRed(s.horse) == 0) discoveredCheckScore(s, c, r);
  }
  if (redAdvisorOn(s.advisorNear) && isEmpty("e1"_sq) && emptyOrRed(s.pastCentre)) {
    Square target = s.pastCentre;
    if (isEmpty(s.pastCentre) && c.redCannons >= 1) {
      const PieceIndex first = firstPieceMetFrom(s.pastCentre + s.outward, s.outward);
      if (belongsTo(first, Red)) target = posPiece[first];
    }
    TrialMove trial(s.chariot, target);
    const PieceIndex attacker = attackedByRed(s.horse);
    if (attacker == 0)
      discoveredCheckScore(s, c, r);
    else if (pieceType[attacker] == ptype::Chariot)
      r.blackSum += 150;
  }
}

}  // namespace

void evalAttackOnRedKingE0(ScoreRecord& r) {
  const Counts c = readCounts(r);
  const bool horseTest = c.horsesOnPost != 0;
  addCannonFileThreat<Black>(r, c.shared, horseTest, "d0"_sq, "f0"_sq);
  addCannonRankThreat<Black>(r, c.shared, horseTest, "e1"_sq, 0);
  if (c.blackChariots >= 1) {
    addChariotRankThreat<Black>(r, "e1"_sq, 0);
    addChariotFileThreat<Black>(r, "d0"_sq, "f0"_sq);
    advisorSacrifice(kF0Corner, c, r);
    advisorSacrifice(kD0Corner, c, r);
  }
  if (c.pawnsNearPalace > 2 && blackPawnOn("d1"_sq) && blackPawnOn("e2"_sq) && blackPawnOn("f1"_sq)) r.blackSum += 300;
  guardedCornerHorseChecks(c, r);
  if (c.pawnsNearPalace != 0 && c.redAdvisors <= 1)
    r.blackSum += firstBlackPawnBelow(4) != 0 ? 50 * ((c.redMajors <= c.blackMajors) + (c.blackMajors >= 2)) : 33;
  doubledChariotsOnCorners(c, r);
  pawnTerms(c, r);
  horseAndPawnOnWing("c2"_sq, "c1"_sq, "d1"_sq, "d2"_sq, "f0"_sq, "d0"_sq, r);
  horseAndPawnOnWing("g2"_sq, "g1"_sq, "f1"_sq, "f2"_sq, "d0"_sq, "f0"_sq, r);
  horseInFrontOfKing(c, r);
  blockedCentre(c, r);
  cannonsBehindTheWing(c, r);
  if (isEmpty("e1"_sq) && blackPawnOn("e2"_sq)) r.blackSum += evalBlackChariotCheckRoutes();
  // With no black horse near the palace the rest, all of it horse play, is
  // skipped outright (the black king's twin only guards its horse checks).
  if (c.horsesOnPost == 0) return;
  smotheredHorseChecks(r);
  pawnAndHorseOnWing(c, r);
  if (c.blackChariots >= 1) {
    discoveredHorseCheck(kFromD1, c, r);
    discoveredHorseCheck(kFromF1, c, r);
  }
  // The g0 jump is tried before the c0 one (the black king's twin goes the
  // other way round): the later threat move is the one kept.
  cannonJump("g0"_sq, "f0"_sq, "h0"_sq, "d0"_sq, c, r);
  cannonJump("c0"_sq, "d0"_sq, "b0"_sq, "f0"_sq, c, r);
  cannonJump("e2"_sq, "e1"_sq, "e3"_sq, "e0"_sq, c, r);
}

}  // namespace cc
