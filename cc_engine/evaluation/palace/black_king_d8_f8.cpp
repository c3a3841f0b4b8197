// Red's attack on a black king beside the palace centre, on d8 or f8. The f8
// evaluator is the d8 one seen in a mirror (files a <-> i), with the
// differences marked where they fall.
#include "cc_engine/evaluation/palace/black_king_attack.h"
#include "cc_engine/evaluation/palace/black_king_evaluators.h"
#include "cc_engine/evaluation/palace/palace_rules.h"
#include "cc_engine/evaluation/line_geometry.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/position/tables/pattern_grids.h"
#include "cc_engine/position/capturers.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/movers.h"

namespace cc {

using namespace square_names;

namespace {

using namespace black_king;

constexpr PieceIndex kChariot1 = kChariots[0], kChariot2 = kChariots[1];

bool chariotSlidesTo(Square t) { return canSlideTo(kChariot1, t) || canSlideTo(kChariot2, t); }

// A cannon on the king's outer side (d8: files nearer a, or below the king on
// its own file) crossing onto the king's file to check over one screen.
template <Wing W>
bool onOuterSide(Square cannon, Square king) {
  const bool outer = W == Wing::D ? fileOf(cannon) < fileOf(king) : fileOf(cannon) > fileOf(king);
  return outer || (fileOf(cannon) == fileOf(king) && rankOf(cannon) < rankOf(king));
}

template <Wing W>
void crossingCannons(ScoreRecord& r) {
  const Square king = kingSquareOf<Black>();
  for (PieceIndex cn : kCannons) {
    const Square from = posPiece[cn];
    if (from == 0 || !onOuterSide<W>(from, king)) continue;
    Square x = 0;
    findRankCrossSquare(cn, piece::BlackKing, x);
    if (x == 0 || !hasOneScreenBetween(x, king) || !isMoveSafeForSide(from, x, Red)) continue;
    LiftedPiece lifted(from);
    if (findBlackCapturerOf(x) == 0 && blackCanInterpose(x, king + 1) == 0) palaceThreat<Red>(r);
  }
}

template <Wing W>
void pawnOnC7(ScoreRecord& r, const PalaceCounts& c) {
  if (!pawnOn(onWing<W>("c7"_sq))) return;
  std::int32_t& sum = r.redSum;
  sum += 50;
  if (c.chariots == 0 || board[onWing<W>("c9"_sq)] != 0 || !isEmptyOrHeldBy<Black>(onWing<W>("c8"_sq))) return;
  const Square b9 = onWing<W>("b9"_sq), b8 = onWing<W>("b8"_sq);
  if (chariotOn(b9) || chariotSlidesTo(b9)) {
    if (holds<Red>(onWing<W>("a9"_sq), ptype::Cannon) || attackedByBlack(b9) == 0) {
      const int noEdgeElephant = holds<Black>(onWing<W>("a7"_sq), ptype::Elephant) ? 0 : 1;
      sum += byMover(100 * (noEdgeElephant - c.elephants + 5), 200);
    } else {
      sum += 50;
    }
  }
  if (chariotOn(b8) || chariotSlidesTo(b8)) {
    if (holds<Red>(onWing<W>("a8"_sq), ptype::Cannon) || attackedByBlack(b8) == 0)
      sum += byMover(100 * (4 - c.elephants), 100);
    else
      sum += 50;
  }
}

template <Wing W>
void cannonsWithTwoMajors(ScoreRecord& r, const PalaceCounts& c) {
  std::int32_t& sum = r.redSum;
  const Square file = fileOf(onWing<W>("d0"_sq));
  if (isAdvisorOf<Black>("e8"_sq)) {
    for (PieceIndex cn : kCannons) {
      if (posPiece[cn] == 0 || fileOf(posPiece[cn]) != file) continue;
      if (c.majors > 2)
        sum += 50 * canSlideTo(cn, kingSquareOf<Black>()) + 50 * c.chariots + 50;
      else
        sum += 100 * c.chariots / 3 + 33;
    }
  }
  if (c.majors < 2) return;
  const bool behind = isAdvisorOf<Black>(onWing<W>("d9"_sq)) || chariotOn("e9"_sq);
  bool front = isAdvisorOf<Black>(onWing<W>("d7"_sq)) || pawnOn("e7"_sq);
  // The f8 king is also reached when a chariot can come to e8 instead.
  if constexpr (W == Wing::F) front = front || chariotSlidesTo("e8"_sq);
  if (!behind || !front) return;
  constexpr int zone = W == Wing::D ? 3 : 1;  // the far wing of black's half
  for (PieceIndex cn : kCannons) {
    if (posPiece[cn] == 0 || cannonZone[posPiece[cn]] != zone) continue;
    if (chariotOn("e9"_sq) && pawnOn("e7"_sq)) {
      if (sideToMove == Black) sum += 200;
      palaceThreat<Red>(r, makeMoveValue("e7"_sq, "e8"_sq));
    } else if (canSlideTo(cn, "e8"_sq)) {
      const int t = c.chariots != 0 && c.elephants == 0 && pawnOn("e7"_sq) ? 1 : 0;
      sum += 50 * c.horsesOnPost + 100 * (t + c.chariots) + 100 + 50 * c.pawnsInZone;
    }
  }
}

// The f8 king only: a red horse on h8 behind the chariot's road to g8.
void horseOnH8(ScoreRecord& r, const PalaceCounts& c) {
  if (!holds<Red>("h8"_sq, ptype::Horse)) return;
  if (isAdvisorOf<Black>("e8"_sq)) r.redSum += 33;
  if (c.chariots != 0 && attackedByBlack("h8"_sq) == 0)
    r.redSum += chariotSlidesTo("g8"_sq) ? byMover(400, 200) : 50;
}

// The horse lands on a checking square and the palace stays shut.
template <Wing W>
void horseProbes(ScoreRecord& r) {
  const Square king = kingSquareOf<Black>();
  for (PieceIndex h : kHorses) {
    const Square from = posPiece[h];
    if (from == 0) continue;
    std::int32_t squares[2];
    horseCheckSquares(h, squares, king);
    for (const Square m : squares) {
      if (m == 0) continue;
      bool shut;
      {
        TrialMove trial(from, m);
        shut = (isAdvisorOf<Black>(onWing<W>("d7"_sq)) && chariotOn("e9"_sq)) ||
               (isAdvisorOf<Black>(onWing<W>("d9"_sq)) && (chariotOn("e7"_sq) || pawnOn("e7"_sq)));
      }
      if (shut) r.redSum += evalRedKnightCheckThreat(h, r, 0, 0) + 25;
    }
  }
}

template <Wing W>
void besideCentre(ScoreRecord& r) {
  const PalaceCounts c = palaceCounts<Red>(r);
  std::int32_t& sum = r.redSum;
  const int kp = c.horsesOnPost;
  const Square up = onWing<W>("d9"_sq), down = onWing<W>("d7"_sq);

  if (c.chariots != 0) {
    addChariotRankThreat<Red>(r, up, down);
    addChariotFileThreat<Red>(r, "e8"_sq, 0);
  }
  addCannonFileThreat<Red>(r, c, c.horses != 0, "e8"_sq, 0);
  addCannonRankThreat<Red>(r, c, c.horses != 0, up, down);

  if (isAdvisorOf<Black>("e8"_sq)) {
    if (isAdvisorOf<Black>(up)) sum += 50 * (kp + c.chariots) + 33;
    if (isAdvisorOf<Black>(down)) {
      if (c.majors > 1) sum += 50;
      crossingCannons<W>(r);
    }
    if (isAdvisorOf<Black>(up)) sum += c.majors > 1 ? 100 : 50;
  }

  if (isAdvisorOf<Black>(up)) {
    const int t = (c.chariots != 0 || c.majors > 1) ? 1 : 0;
    if (holdsPieceOf<Black>("e8"_sq))
      sum += 100 * kp / 3 + 50 * t + 25 * c.cannons + 50 * c.chariots;
    else
      sum += 50 * t;
  }

  if (c.pawnsInZone != 0 && c.majors != 0) {
    // Zone codes 1 and 2 lie on files a..e, 2 and 3 on files e..i.
    const int nearCode = W == Wing::D ? 1 : 3;
    if (findPawn<Red>([&](Square s) { return redPawnZone[s] == nearCode || redPawnZone[s] == 2; }) != 0)
      sum += 50;
    pawnOnC7<W>(r, c);
    if (pawnOn("e7"_sq)) sum += 50 + 50 * (c.advisors == 0);
    if (pawnOn(onWing<W>("c6"_sq))) sum += 50;
  }

  if (pawnOn("e7"_sq)) {
    sum += 50 * c.chariots;
    for (PieceIndex cn : kCannons)
      if (posPiece[cn] != 0 && fileOf(posPiece[cn]) == fileOf(up)) sum += 50;
  }

  if constexpr (W == Wing::F) horseOnH8(r, c);

  if (c.cannons != 0 && c.majors > 1) cannonsWithTwoMajors<W>(r, c);

  // The f8 king's own jump (a horse on d8) comes first.
  if constexpr (W == Wing::D) {
    addCannonJump<Red>(r, c, "b8"_sq, "c8"_sq, "a8"_sq, "e8"_sq);
    addCannonJump<Red>(r, c, "f8"_sq, "e8"_sq, "g8"_sq, "d8"_sq);
  } else {
    addCannonJump<Red>(r, c, "d8"_sq, "e8"_sq, "c8"_sq, "f8"_sq);
    addCannonJump<Red>(r, c, "h8"_sq, "g8"_sq, "i8"_sq, "e8"_sq);
  }
  addCannonJump<Red>(r, c, onWing<W>("d6"_sq), down, onWing<W>("d5"_sq), up);

  if (c.horses != 0) horseProbes<W>(r);
}

}  // namespace

void evalAttackOnBlackKingD8(ScoreRecord& r) { besideCentre<Wing::D>(r); }
void evalAttackOnBlackKingF8(ScoreRecord& r) { besideCentre<Wing::F>(r); }

}  // namespace cc
