// Red's attack on the black king at home on e9.
#include "cc_engine/evaluation/capture_sequence_threats.h"
#include "cc_engine/evaluation/palace/black_king_evaluators.h"
#include "cc_engine/evaluation/palace/palace_rules.h"
#include "cc_engine/evaluation/pawn_finders.h"
#include "cc_engine/position/attack_counts.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/movers.h"
#include "cc_engine/position/pieces_between.h"

namespace cc {
namespace {

using namespace square_names;

constexpr PieceIndex kChariot1 = piece::RedChariot1, kChariot2 = piece::RedChariot2;
constexpr PieceIndex kCannon1 = piece::RedCannon1, kCannon2 = piece::RedCannon2;

bool chariotSlidesTo(Square t) { return canSlideTo(kChariot1, t) || canSlideTo(kChariot2, t); }
bool bothChariotsSlideTo(Square t) { return canSlideTo(kChariot1, t) && canSlideTo(kChariot2, t); }
// A cannon captures over exactly one screen, so a cannon with an open line to t does not count
// here.
bool cannonBearsOn(Square t) { return cannonCanCapture(t, kCannon1) || cannonCanCapture(t, kCannon2); }
std::int32_t byMover(std::int32_t redToMove, std::int32_t blackToMove) {
  return sideToMove == Red ? redToMove : blackToMove;
}

// The black advisor on `corner` given up to a chariot: the king's other
// corner `otherCorner`, the pawn squares in front of each corner.
struct AdvisorCorner {
  Square corner, otherCorner, front, otherFront;
  std::int32_t defended;  // the d9 corner is worth more to defend
};

// The cases run from the hardest corner to the easiest: guarded from e8, then defended by another
// piece, then supported by red's own front piece, then bare. At most one of them scores, on top of
// the pawn award.
void advisorSacrifice(ScoreRecord& r, const PalaceCounts& c, const AdvisorCorner& a) {
  if (!isAdvisorOf<Black>(a.corner)) return;
  std::int32_t& sum = r.redSum;
  if (holds<Red>(a.otherFront, ptype::Pawn)) sum += 100 * c.majors / 3;
  // Either one chariot reaches the corner while a pawn stands in front and black's own piece fills
  // the other corner, or both chariots reach it, the second ready to recapture.
  const bool slide = (holds<Red>(a.front, ptype::Pawn) && holdsPieceOf<Black>(a.otherCorner) &&
                      chariotSlidesTo(a.corner)) ||
                     bothChariotsSlideTo(a.corner);
  // An advisor on e8 guards both corners, so the chariots need a cannon bearing on the corner as
  // well. The return keeps the later awards from applying to a guarded corner.
  if (isAdvisorOf<Black>("e8"_sq)) {
    if (slide && cannonBearsOn(a.corner)) sum += attackedByBlack(a.corner) ? 25 : 300;
    return;
  }
  if (!slide) return;
  // With black to move, a free second advisor could step to e8 and guard the corner in time. The
  // sacrifice counts only if that advisor is pinned.
  if (sideToMove == Black && c.advisors == 2) {
    const PieceIndex other = board[a.corner] == piece::BlackAdvisor1 ? piece::BlackAdvisor2
                                                                     : piece::BlackAdvisor1;
    if (findPinner(other) == 0) return;
  }
  if (findBlackDefenderOf(a.corner) != 0) {
    sum += a.defended;
  } else if (holds<Red>(a.front, ptype::Pawn) ||
             (holds<Red>(a.front, ptype::Chariot) && attackedByBlack(a.corner) == 0)) {
    palaceThreat<Red>(r);
  } else {
    sum += byMover(700, 350);
  }
}

// A red chariot on `front` (f8 or d8) in the palace centre's file pair, with
// the pawn of the other front square `otherFront`.
void chariotBesideCentre(ScoreRecord& r, const PalaceCounts& c, Square front, Square otherFront) {
  // Both chariots are tried in either role. The one on `front` needs a pawn on the opposite front
  // square, or at most one black advisor and a partner that can slide to e8.
  auto applies = [&](PieceIndex on, PieceIndex other) {
    if (posPiece[on] != front) return false;
    return holds<Red>(otherFront, ptype::Pawn) ||
           (c.advisors <= 1 && posPiece[other] != 0 && canSlideTo(other, "e8"_sq));
  };
  if (!applies(kChariot1, kChariot2) && !applies(kChariot2, kChariot1)) return;
  const int attacks = countRedAttacksOnBlackPalaceCentre();
  // Red needs at least as many attacks on the centre as black has advisors. With three majors, two
  // chariots and the opposite pawn the lower branch gives 50 * (2 + 1 + 2) + 50 = 300.
  if (attacks >= c.advisors) {
    if (c.advisors == 0 && attackedByBlack("e8"_sq) == 0)
      palaceThreat<Red>(r);
    else
      r.redSum += 50 * (2 + (c.majors > 2) + 2 * (c.chariots == 2)) +
                  50 * holds<Red>(otherFront, ptype::Pawn);
  }
  // With no advisors the test above passes even at zero attacks, so this 100 comes on top of the
  // threat or the sum.
  if (c.advisors == 0) r.redSum += 100;
}

// A red pawn on `pawn` (f8, or d8 for the mirror) with chariots along the
// back rank: `backFrom`/`backStep` walk rank 9 away from the king on the
// pawn's side, `midFrom`/`midStep` walk rank 8 away from e8 on the other
// side; `wingFiles` tells the back-rank chariots of the pawn's wing.
struct PawnWing {
  Square pawn;
  Square backFrom;
  int backStep;
  Square midFrom;
  int midStep;
  bool eastWing;  // files f..i (else a..d)
};

void pawnBesideKing(ScoreRecord& r, const PalaceCounts& c, const PawnWing& w) {
  if (!holds<Red>(w.pawn, ptype::Pawn)) return;
  std::int32_t& sum = r.redSum;
  if (c.chariots != 0) {
    // Both walks stop at the first piece they meet, so a chariot behind another piece does not
    // count. The second walk matters only once the first has found its chariot.
    if (c.chariots == 2 && holds<Red>(firstPieceFrom(w.backFrom, w.backStep), ptype::Chariot)) {
      if (holds<Red>(firstPieceFrom(w.midFrom, w.midStep), ptype::Chariot)) {
        sum += byMover(700, 400);
        // A piece on e8 withholds the extra 100 unless red has a cannon.
        if (!(board["e8"_sq] != 0 && c.cannons == 0)) sum += 100;
      } else {
        sum += 100;
      }
    }
    const Square king = kingSquareOf<Black>();
    for (PieceIndex ch : {kChariot1, kChariot2}) {
      const Square s = posPiece[ch];
      if (s == 0 || rankOf(s) != 9) continue;
      if (w.eastWing ? fileOf(s) < 5 : fileOf(s) > 3) continue;
      // The cannon test is used on a chariot on purpose: it holds when exactly one piece stands
      // between the chariot and the king.
      if (!cannonCanCapture(king, ch)) continue;
      const PieceIndex between = firstPieceBetween(s, king);
      // The piece between has to be red, since its departure from the rank opens the chariot's
      // line to the king. The square at offset +1 from it must also be empty.
      if (!belongsTo(between, Red) || board[posPiece[between] + 1] != 0) continue;
      sum += byMover(400, 200);
    }
  }
  if (c.advisors == 0) sum += 50 * c.horsesOnPost + 25;
}

// A red horse two files out on rank 7 and a pawn beside the king: the pawn
// steps into the palace when the king's far flight square is covered.
struct HorsePawnWing {
  // On the west side the horse on c7 reaches d9 over its leg c8 and e8 over its leg d7. These are
  // the two squares the pawn on d8 can step to, so both legs must be empty for the horse to back
  // it.
  Square horse, horseLeg, pawn, pawnFront, flight, pawnStep;
};

void horseAndPawn(ScoreRecord& r, const HorsePawnWing& w) {
  if (!holds<Red>(w.horse, ptype::Horse) || board[w.horseLeg] != 0) return;
  if (!holds<Red>(w.pawn, ptype::Pawn) || board[w.pawnFront] != 0) return;
  r.redSum += 25;
  // The 25 is already paid here; an uncovered flight square stops only the threats. The two steps
  // are tested separately, so one pawn can raise two threats.
  if (!isCoveredFlightSquare<Red>(w.flight)) return;
  if (findBlackCapturerOf(w.pawnStep) == 0) palaceThreat<Red>(r, makeMoveValue(w.pawn, w.pawnStep));
  if (findBlackCapturerOf("e8"_sq) == 0) palaceThreat<Red>(r, makeMoveValue(w.pawn, "e8"_sq));
}

// An advisor, an elephant or a red piece on e8, or an empty e8, ends the whole function, including
// the corner sequences at its end.
void blockedCentre(ScoreRecord& r, const PalaceCounts& c) {
  const PieceIndex centre = board["e8"_sq];
  const bool horse = isPieceOf<Black>(centre, ptype::Horse);
  if (!horse && !isPieceOf<Black>(centre, ptype::Cannon) && !isPieceOf<Black>(centre, ptype::Chariot))
    return;
  std::int32_t& sum = r.redSum;
  if (isAdvisorOf<Black>("d9"_sq) && isAdvisorOf<Black>("f9"_sq)) {
    sum += 25 * horse + 100 * c.chariots / 3 + 100 * c.cannons / 5;
    if (const PieceIndex pinner = findPinner(centre); pinner != 0) {
      const int g = c.majors >= c.defMajors ? 1 : 0;
      const int pinnerType = pieceType[pinner];
      // With majors level, two chariots, one pawn in the zone, one elephant and one horse on its
      // post, strong is 100 + 50 + 25 + 33 + 50 = 258 and weak is 50 + 0 + 25 + 12 + 16 + 25 =
      // 128. A pinned horse adds 37 to weak.
      const std::int32_t strong = 50 * g * c.chariots + 50 * (c.chariots == 2) + 25 * c.pawnsInZone +
                                  100 * (2 - c.elephants) / 3 + 50 * c.horsesOnPost;
      const std::int32_t weak = 25 * g * c.chariots + 300 * horse / 8 + 25 * (c.chariots == 2) +
                                100 * c.pawnsInZone / 8 + 100 * (2 - c.elephants) / 6 +
                                25 * c.horsesOnPost;
      if (horse) {
        // A horse held by a cannon can still step aside into the cannon's way.
        if (pinnerType != ptype::Cannon) sum += weak;
      } else if (isPieceOf<Black>(centre, ptype::Cannon)) {
        if (pinnerType != ptype::Cannon) {
          sum += strong;
        } else {
          // A cannon pinned by a cannon scores strong only if a red chariot on the e file can also
          // reach e8.
          const bool chariotBehind =
              (fileOf(posPiece[kChariot1]) == 4 && posPiece[kChariot1] != 0 &&
               canSlideTo(kChariot1, "e8"_sq)) ||
              (fileOf(posPiece[kChariot2]) == 4 && posPiece[kChariot2] != 0 &&
               canSlideTo(kChariot2, "e8"_sq));
          sum += chariotBehind ? strong : weak;
        }
      } else {
        // A black chariot can run down the file and take a chariot that pins it, so that pin is
        // the weak one.
        sum += pinnerType == ptype::Chariot ? weak : strong;
      }
    }
  }
  if (c.chariots != 0) {
    // Files 3 and 5 are d and f, the files of the two corners. Each chariot there is scored by
    // itself, so two on one file count that corner twice.
    for (PieceIndex ch : {kChariot1, kChariot2}) {
      const Square s = posPiece[ch];
      if (s == 0) continue;
      if (fileOf(s) == 3) sum += 25 + evalCaptureSequenceThreat("d9"_sq, Red, r);
      else if (fileOf(s) == 5) sum += 25 + evalCaptureSequenceThreat("f9"_sq, Red, r);
    }
  }
  // A corner held by black behind its partner lets pawns join the capture.
  auto corner = [&](Square target, Square partner) {
    // Just a red piece on the corner stops the sequence; an empty corner is still evaluated. This
    // comes on top of what the chariot loop added for the same corner.
    if (holdsPieceOf<Red>(target)) return;
    sum += holdsPieceOf<Black>(partner) ? evalCaptureSequenceThreat(target, Red, r)
                                        : evalChariotCaptureSequenceThreat(target, Red, r);
  };
  corner("f9"_sq, "d9"_sq);
  corner("d9"_sq, "f9"_sq);
}

// For f8 the far cannon stands on i8 and needs both h9 and g9 empty, with a chariot able to reach
// either. The near cannon on h8 needs g9 alone. The two awards are independent and can add up to
// 400.
void cannonsBehindWing(ScoreRecord& r, Square front, Square farCannon, Square farGap1,
                       Square farGap2, Square nearCannon) {
  if (!holds<Red>(front, ptype::Chariot) && !holds<Red>(front, ptype::Pawn)) return;
  if (holds<Red>(farCannon, ptype::Cannon) && board[farGap1] == 0 && board[farGap2] == 0 &&
      (chariotSlidesTo(farGap1) || chariotSlidesTo(farGap2)))
    r.redSum += 200;
  if (holds<Red>(nearCannon, ptype::Cannon) && board[farGap2] == 0 && chariotSlidesTo(farGap2))
    r.redSum += 200;
}

// Either an advisor or a horse of black walls in the king on sq.
bool walls(Square sq) { return isAdvisorOf<Black>(sq) || holds<Black>(sq, ptype::Horse); }

// The horse must already stand on m, because the attack queries read the board as it is. Two
// walled squares next to the king are enough if red covers the third.
bool palaceSmothered(Square m) {
  const bool d9 = walls("d9"_sq), e8 = walls("e8"_sq), f9 = walls("f9"_sq);
  auto chariotOrPawn = [](Square s) { return holds<Red>(s, ptype::Chariot) || holds<Red>(s, ptype::Pawn); };
  if (d9 && f9 && redAttackerWithKing("e8"_sq) != 0) return true;
  if (d9 && e8 && redAttackerWithKing("f9"_sq) != 0) return true;
  if (e8 && f9 && redAttackerWithKing("d9"_sq) != 0) return true;
  if (d9 && chariotOrPawn("f8"_sq)) return true;
  if (f9 && chariotOrPawn("d8"_sq)) return true;
  // A black piece other than an advisor or horse walls its corner only when the check comes from
  // the other wing: a chariot on d9 counts against a horse on g8, file 6, but not against one on
  // c8.
  const bool west = d9 || (holdsPieceOf<Black>("d9"_sq) && fileOf(m) >= 5);
  const bool east = f9 || (holdsPieceOf<Black>("f9"_sq) && fileOf(m) <= 3);
  return west && e8 && east;
}

void smotheredHorseChecks(ScoreRecord& r) {
  const Square king = kingSquareOf<Black>();
  for (PieceIndex h : {piece::RedHorse1, piece::RedHorse2}) {
    const Square from = posPiece[h];
    if (from == 0) continue;
    std::int32_t squares[2];
    horseCheckSquares(h, squares, king);
    for (const Square m : squares) {
      // A pinned horse is passed over, as are squares held by red; a zero entry means no checking
      // square.
      if (m == 0 || !isEmptyOrHeldBy<Black>(m) || findPinner(h) != 0) continue;
      std::int32_t score = 0;
      {
        TrialMove trial(from, m);
        if (palaceSmothered(m)) {
          score = 25;
          if (findBlackCapturerOf(m) == 0) {
            // The leg is the one square where black can block the check: d8 for a horse on c8 or
            // d7, f8 for one on f7 or g8. If black can move there the score is 75; if it can
            // capture the horse it stays at 25.
            const Square leg = (m == "c8"_sq || m == "d7"_sq)   ? "d8"_sq
                               : (m == "f7"_sq || m == "g8"_sq) ? "f8"_sq
                                                                : 0;
            // 25 + the award: 3525 for the first threat with red to move.
            if (leg == 0 || findBlackMoverTo(leg) == 0)
              palaceThreat<Red>(r, makeMoveValue(from, m));
            else
              score = 75;
          }
        }
      }
      r.redSum += score;
    }
  }
}

// A red chariot in front of a black corner with a red horse behind it: the
// chariot steps off and the horse gives check.
struct DiscoveredCheck {
  // The chariot stands on the horse's leg: with the horse on c8 and the chariot on d8, the check
  // on e9 opens as soon as d8 is empty.
  Square chariot, horse, farAdvisorCorner, nearCorner, step, farFront;
  Square farWalkFrom;
  int farWalkStep;
};

// Call this while the chariot's trial move is on the board. It asks whether black can move onto
// the square the chariot left, which would block the horse's leg again.
void scoreDiscovery(ScoreRecord& r, const DiscoveredCheck& d) {
  if (findGuardedBlackMoverTo(d.chariot) == 0) {
    palaceThreat<Red>(r);
    if (sideToMove == Black) r.redSum += 350;
  } else {
    r.redSum += 50;
  }
}

void discoveredHorseCheck(ScoreRecord& r, const PalaceCounts& c, const DiscoveredCheck& d) {
  if (!holds<Red>(d.chariot, ptype::Chariot) || !holds<Red>(d.horse, ptype::Horse) ||
      !isAdvisorOf<Black>(d.farAdvisorCorner))
    return;
  if ((isAdvisorOf<Black>("e8"_sq) && isEmptyOrHeldBy<Black>(d.step)) ||
      (isAdvisorOf<Black>(d.nearCorner) && holds<Black>("e8"_sq, ptype::Horse))) {
    // The chariot moves before the horse is tested, because its new place can open or close
    // black's lines to the horse.
    TrialMove trial(d.chariot, d.step);
    if (attackedByBlack(d.horse) == 0) scoreDiscovery(r, d);
  }
  // Here the chariot crosses the empty e8 to the far front square. If that is empty too and black
  // has a cannon, the chariot goes on to the first piece beyond it, provided that piece is black.
  if (isAdvisorOf<Black>(d.nearCorner) && board["e8"_sq] == 0 && isEmptyOrHeldBy<Black>(d.farFront)) {
    Square target = d.farFront;
    if (board[d.farFront] == 0 && c.defCannons != 0) {
      const Square first = firstPieceFrom(d.farWalkFrom, d.farWalkStep);
      if (holdsPieceOf<Black>(first)) target = first;
    }
    TrialMove trial(d.chariot, target);
    // An attacked horse still earns 150 when the attacker found is a chariot and e8 is empty;
    // another attacker earns nothing.
    if (const PieceIndex attacker = attackedByBlack(d.horse); attacker == 0)
      scoreDiscovery(r, d);
    else if (board["e8"_sq] == 0 && isPieceOf<Black>(attacker, ptype::Chariot))
      r.redSum += 150;
  }
}

}  // namespace

// The counts are taken once and stay fixed, while each helper adds to the same record. No helper
// ends the evaluation, so one formation can score under several headings, and a trial move must be
// undone before the next helper reads the board.
void evalAttackOnBlackKingE9(ScoreRecord& r) {
  const PalaceCounts c = palaceCounts<Red>(r);
  std::int32_t& sum = r.redSum;
  const int pz = c.pawnsInZone, kp = c.horsesOnPost;

  // Horses on their posts are what make the cannon lines dangerous here.
  addCannonFileThreat<Red>(r, c, kp != 0, "d9"_sq, "f9"_sq);
  addCannonRankThreat<Red>(r, c, kp != 0, "e8"_sq, 0);

  if (c.chariots != 0) {
    addChariotRankThreat<Red>(r, "e8"_sq, 0);
    addChariotFileThreat<Red>(r, "d9"_sq, "f9"_sq);
    advisorSacrifice(r, c, {"f9"_sq, "d9"_sq, "f8"_sq, "d8"_sq, 150});
    advisorSacrifice(r, c, {"d9"_sq, "f9"_sq, "d8"_sq, "f8"_sq, 300});
  }

  if (pz >= 3 && holds<Red>("d8"_sq, ptype::Pawn) && holds<Red>("e7"_sq, ptype::Pawn) &&
      holds<Red>("f8"_sq, ptype::Pawn))
    sum += 300;

  if (c.elephants <= 1 && c.advisors == 2 && isAdvisorOf<Black>("d9"_sq) && isAdvisorOf<Black>("f9"_sq) &&
      holds<Red>("e7"_sq, ptype::Pawn)) {
    forEachOpenHorseRoute<Red>([&](const HorseRoute& route) {
      sum += 25;
      TrialMove trial(route.from, route.routeSquare);
      // A horse that black can attack on its new square keeps just the 25. Otherwise it adds 700
      // if black cannot reach the leg of the check and 100 if it can.
      if (attackedByBlack(route.routeSquare) == 0)
        sum += findBlackMoverTo(route.checkLeg) == 0 ? 700 : 100;
    });
  }

  if (pz != 0 && c.advisors < 2) {
    // A pawn found by the finder can be worth less than the flat 33: a single major against two
    // gives 0, while two majors against two give 100.
    if (firstRedPawnBelow(4) != 0) sum += 50 * ((c.majors >= c.defMajors) + (c.majors >= 2));
    else sum += 33;
  }

  if (c.chariots == 2) {
    for (Square corner : {"d9"_sq, "f9"_sq})
      if (isAdvisorOf<Black>(corner) && blackPieceAttackerOf(corner) == 0 &&
          bothChariotsSlideTo(corner) && cannonBearsOn(corner))
        sum += 300;
  }

  if (pz != 0) {
    if (holds<Red>("d8"_sq, ptype::Pawn) && holds<Red>("f8"_sq, ptype::Pawn)) {
      // The base of 100 cancels the cost of two advisors, so the term never drops below 0. One
      // horse on its post, two advisors and one chariot give 50 - 100 + 100 + 100 = 150.
      sum += 50 * kp - 50 * c.advisors + 100 * c.chariots + 100;
      if (c.chariots != 0 && chariotSlidesTo("e8"_sq)) sum += 300;
      if (holds<Red>("c8"_sq, ptype::Horse) || holds<Red>("g8"_sq, ptype::Horse)) sum += 100;
    }
    if (c.chariots != 0) {
      chariotBesideCentre(r, c, "f8"_sq, "d8"_sq);
      chariotBesideCentre(r, c, "d8"_sq, "f8"_sq);
    }
    // A step of -16 walks towards the i file and +16 towards the a file, so each start square and
    // its step must point away from the king.
    pawnBesideKing(r, c, {"f8"_sq, "g9"_sq, -16, "d8"_sq, 16, true});
    pawnBesideKing(r, c, {"d8"_sq, "c9"_sq, 16, "f8"_sq, -16, false});
  }

  horseAndPawn(r, {"c7"_sq, "c8"_sq, "d8"_sq, "d7"_sq, "f9"_sq, "d9"_sq});
  horseAndPawn(r, {"g7"_sq, "g8"_sq, "f8"_sq, "f7"_sq, "d9"_sq, "f9"_sq});

  if (const PieceIndex horse = board["e7"_sq]; isPieceOf<Red>(horse, ptype::Horse)) {
    // Pieces crowding the horse in front of the king count for black.
    const bool d7 = board["d7"_sq] != 0, f7 = board["f7"_sq] != 0, e6 = board["e6"_sq] != 0;
    // A red cannon on e6 is spared its own 50 but still counts towards the 100 for all three
    // squares, so black gains at most 250.
    r.blackSum += 50 * d7 + 50 * f7 + 50 * (e6 && !holds<Red>("e6"_sq, ptype::Cannon));
    if (d7 && f7 && e6) r.blackSum += 100;
    if (findPinner(horse) == 0) sum += 100 + 50 * (c.chariots >= 1);
  }

  if (c.chariots != 0 || pz != 0 || kp != 0) blockedCentre(r, c);

  if (c.cannons != 0 && c.chariots != 0) {
    cannonsBehindWing(r, "f8"_sq, "i8"_sq, "h9"_sq, "g9"_sq, "h8"_sq);
    cannonsBehindWing(r, "d8"_sq, "a8"_sq, "b9"_sq, "c9"_sq, "b8"_sq);
  }

  if (board["e8"_sq] == 0 && holds<Red>("e7"_sq, ptype::Pawn)) sum += evalRedChariotCheckRoutes();

  if (kp != 0) smotheredHorseChecks(r);

  if (pz != 0 && holds<Red>("d8"_sq, ptype::Pawn) && holds<Red>("f8"_sq, ptype::Pawn)) {
    auto nonKing = [](Square s) { return holdsPieceOf<Black>(s) && board[s] != piece::BlackKing; };
    // The pawn on f8 blocks the leg of the horse on g8. Its step to e8 uncovers the horse's check
    // on e9 while a black piece fills f9; the second case is the mirror on d8.
    if (holds<Red>("g8"_sq, ptype::Horse) && nonKing("f9"_sq))
      palaceThreat<Red>(r, makeMoveValue("f8"_sq, "e8"_sq));
    if (holds<Red>("c8"_sq, ptype::Horse) && nonKing("d9"_sq))
      palaceThreat<Red>(r, makeMoveValue("d8"_sq, "e8"_sq));
  }

  if (c.chariots != 0) {
    // The second call mirrors the first, so its walk along rank 8 starts on c8 and runs the other
    // way, with +16.
    discoveredHorseCheck(r, c, {"d8"_sq, "c8"_sq, "f9"_sq, "d9"_sq, "d7"_sq, "f8"_sq, "g8"_sq, -16});
    discoveredHorseCheck(r, c, {"f8"_sq, "g8"_sq, "d9"_sq, "f9"_sq, "f7"_sq, "d8"_sq, "c8"_sq, 16});
  }

  addCannonJump<Red>(r, c, "c9"_sq, "d9"_sq, "b9"_sq, "f9"_sq);
  addCannonJump<Red>(r, c, "g9"_sq, "f9"_sq, "h9"_sq, "d9"_sq);
  addCannonJump<Red>(r, c, "e7"_sq, "e8"_sq, "e6"_sq, "e9"_sq);
}

}  // namespace cc
