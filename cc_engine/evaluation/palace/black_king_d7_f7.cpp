// Red's attack on a black king on a front corner of its palace, d7 or f7.
// The f7 evaluator is the d7 one seen in a mirror (files a <-> i), with the
// differences marked where they fall.
#include "cc_engine/evaluation/palace/black_king_attack.h"
#include "cc_engine/evaluation/palace/black_king_evaluators.h"
#include "cc_engine/evaluation/palace/palace_rules.h"
#include "cc_engine/position/tables/pattern_grids.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/capturers.h"

namespace cc {

using namespace square_names;

namespace {

using namespace black_king;

// The horse on the back rank behind the king's flank and the horse checks
// that follow; true when it ran (the pawn steps only follow it).
template <Wing W>
bool horseRoutes(ScoreRecord& r, const PalaceCounts& c) {
  // A horse on f9 is blocked toward d8 by a piece on e9 and toward e7 by one on f8, so both must
  // be empty unless a red chariot holds e8.
  const Square corner = onWing<W>("f9"_sq), leg = onWing<W>("f8"_sq);
  const bool horseInCorner = horseOn(corner);
  const bool chariotInCentre = chariotOn("e8"_sq);
  if (horseInCorner && ((board["e9"_sq] == 0 && board[leg] == 0) || chariotInCentre)) {
    // Each guard missing from the full four is worth 25: with none left and no defending chariot
    // this gives 100, and the next line adds 25 more.
    if (c.defChariots == 0) r.redSum += 25 * (4 - c.elephants - c.advisors);
    if (c.advisors == 0) r.redSum += 25;
    if (c.horsesOnPost == 2) r.redSum += 75;
    // The corner is known to hold a red horse, so if it is not the first it is the second, and the
    // check threat is asked of the one not in the corner.
    const PieceIndex other = board[corner] == piece::RedHorse1 ? piece::RedHorse2 : piece::RedHorse1;
    r.redSum += evalRedKnightCheckThreat(other, r, "e9"_sq, leg);
    return true;
  }
  if (chariotInCentre) {
    for (PieceIndex h : kHorses)
      if (posPiece[h] != 0) r.redSum += evalRedKnightCheckThreat(h, r, 0, 0);
    return true;
  }
  return false;
}

// Pays for red pawns one step from d6 or c7, the squares beside the king. A step by an unpinned
// pawn to a square black cannot capture on goes to palaceThreat; otherwise it earns a flat 100. A
// pawn on c6 is listed twice because it can step to either square, so it may count twice.
template <Wing W>
void pawnSteps(ScoreRecord& r, const PalaceCounts& c) {
  std::int32_t& sum = r.redSum;
  const Square steps[][2] = {{onWing<W>("c6"_sq), onWing<W>("d6"_sq)},
                             {onWing<W>("e6"_sq), onWing<W>("d6"_sq)},
                             {onWing<W>("c6"_sq), onWing<W>("c7"_sq)},
                             {onWing<W>("b7"_sq), onWing<W>("c7"_sq)}};
  for (const auto& [from, to] : steps) {
    if (!pawnOn(from)) continue;
    if (findPinner(board[from]) == 0 && findBlackCapturerOf(to) == 0)
      palaceThreat<Red>(r, makeMoveValue(from, to));
    else
      sum += 100;
  }
  if (pawnOn(onWing<W>("c5"_sq)) || pawnOn(onWing<W>("e5"_sq)) || pawnOn(onWing<W>("b6"_sq)) ||
      pawnOn(onWing<W>("f6"_sq)))
    sum += c.advisors == 0 ? 100 : 50;
  // Needs no pawn at all: reaching this function is worth 50, and two chariots raise that to 150.
  sum += 50 * c.chariots + 50;
  if (c.advisors <= 1) {
    // The table is read with the chariots' squares here, despite its name. Each chariot on a
    // marked square pays, so two against no advisors bring 400.
    for (PieceIndex ch : kChariots)
      if (posPiece[ch] != 0 && dangerous_Red_Pawns1[posPiece[ch]] != 0) sum += c.advisors == 0 ? 200 : 100;
  }
  // Only the d7 king pays for two posted horses here.
  if constexpr (W == Wing::D) {
    if (c.horsesOnPost == 2) sum += 150;
  }
}

template <Wing W>
void horseOnC6(ScoreRecord& r, const PalaceCounts& c) {
  if (!horseOn(onWing<W>("c6"_sq))) return;
  std::int32_t& sum = r.redSum;
  // These are the horse's two legs: d6 opens its way to e7, and c7 its way to d8.
  const bool d6Empty = board[onWing<W>("d6"_sq)] == 0, c7Empty = board[onWing<W>("c7"_sq)] == 0;
  if (d6Empty || holdsPieceOf<Black>("e7"_sq)) sum += 50;
  if (c7Empty) sum += 50;
  // A single cannon without a chariot does not open this block; it takes a chariot or both
  // cannons.
  if (c.chariots != 0 || c.cannons == 2) {
    if (d6Empty && c7Empty) sum += 50 * c.chariots + 100;
    constexpr int zone = W == Wing::D ? 1 : 3;  // the king's wing of black's half
    const int edgeFile = fileOf(onWing<W>("a0"_sq));
    for (PieceIndex ch : kChariots)
      if (posPiece[ch] != 0 && boardZone[posPiece[ch]] == zone) sum += 75;
    for (PieceIndex cn : kCannons)
      if (posPiece[cn] != 0 && boardZone[posPiece[cn]] == zone) sum += fileOf(posPiece[cn]) == edgeFile ? 75 : 50;
    // Red's three home ranks on the king's file; the 100 is paid once, even with two cannons
    // there.
    const Square file[] = {onWing<W>("d2"_sq), onWing<W>("d1"_sq), onWing<W>("d0"_sq)};
    if (holds<Red>(file[0], ptype::Cannon) || holds<Red>(file[1], ptype::Cannon) ||
        holds<Red>(file[2], ptype::Cannon))
      sum += 100;
  }
  if (c.horsesOnPost == 2) sum += 50 * (c.pawnsInZone != 0) + 50 + 50 * (c.majors > 2);
}

// Shared body for both corners. Squares on the e file are written without onWing because the
// mirror leaves them where they are.
template <Wing W>
void frontCorner(ScoreRecord& r) {
  const PalaceCounts c = palaceCounts<Red>(r);
  std::int32_t& sum = r.redSum;
  const int kp = c.horsesOnPost;
  const Square side = onWing<W>("d8"_sq);  // beside the king on its file

  if (c.pawns != 0) {
    if (pawnOn(onWing<W>("c6"_sq)) || pawnOn(onWing<W>("e6"_sq))) sum += 50;
    if (pawnOn(onWing<W>("c8"_sq)) || pawnOn(onWing<W>("e8"_sq))) sum += 20;
  }

  if (c.chariots != 0) {
    const Square horse = onWing<W>("b8"_sq), chariot = onWing<W>("c8"_sq);
    const Square redKing = kingSquareOf<Red>();
    // The centre e7 must be covered by a red piece or by the red king along an open file, since
    // the two kings may not face each other.
    if (horseOn(horse) && chariotOn(chariot) && isEmptyOrHeldBy<Black>("e8"_sq) &&
        (attackedByRed("e7"_sq) != 0 || isFileClear(redKing, "e7"_sq))) {
      // The chariot's own move to e8, from either wing.
      if (attackedByBlack(horse) == 0) palaceThreat<Red>(r, makeMoveValue(chariot, "e8"_sq));
      // Paid even when black attacks the horse and the chariot's move is not raised as a threat.
      sum += 50;
    }
    addChariotRankThreat<Red>(r, side, 0);
    addChariotFileThreat<Red>(r, "e7"_sq, 0);
    if (c.horses != 0) sum += 50 * (kp + c.chariots);
  }

  addCannonFileThreat<Red>(r, c, c.horses != 0, "e7"_sq, 0);
  addCannonRankThreat<Red>(r, c, c.horses != 0, side, 0);

  // An advisor on e8 closes the block below only when black is to move; with red to move the same
  // position still enters it.
  const bool guardedCentre = c.advisors != 0 && isAdvisorOf<Black>("e8"_sq) && sideToMove == Black;
  // A posted horse alone scores 5 and needs two zone pawns to reach 7; with one pawn it stops at
  // 6, while any cannon or chariot beside it is enough.
  if (kp >= 1 && 5 * (c.cannons + 2 * c.chariots + c.horses) + c.pawnsInZone >= 7 && !guardedCentre) {
    if (horseRoutes<W>(r, c)) pawnSteps<W>(r, c);
    // Not mirrored: the horse on f5 counts for both corners.
    if (horseOn("f5"_sq) && board["f6"_sq] == 0) sum += 50;
    // These add to the pawn terms above: a pawn on c6 has already earned 50 and gets 75 more here,
    // before anything from pawnSteps.
    if (pawnOn(onWing<W>("c6"_sq))) sum += 75;
    if (pawnOn(onWing<W>("e6"_sq))) sum += 100;
    if (pawnOn(onWing<W>("d5"_sq))) sum += 75;
    if (pawnOn(onWing<W>("c5"_sq))) sum += 33;
    if (pawnOn(onWing<W>("e5"_sq))) sum += 33;
    horseOnC6<W>(r, c);
  }

  // The first three squares of each call lie on one line toward the king: two steps away, next to
  // it and three steps away.
  addCannonJump<Red>(r, c, onWing<W>("b7"_sq), onWing<W>("c7"_sq), onWing<W>("a7"_sq), "e7"_sq);
  addCannonJump<Red>(r, c, onWing<W>("f7"_sq), "e7"_sq, onWing<W>("g7"_sq), onWing<W>("d7"_sq));
  addCannonJump<Red>(r, c, onWing<W>("d5"_sq), onWing<W>("d6"_sq), onWing<W>("d4"_sq), side);

  // Stands outside the gate above and adds to the earlier 50 for the same pair. With e7 empty or
  // black's it gives 100 if red holds e8 and 200 if not; with red on e7 it gives 0 and 100.
  if (kp != 0 && c.chariots != 0 && horseOn(onWing<W>("b8"_sq)) && chariotOn(onWing<W>("c8"_sq))) {
    const int o = isEmptyOrHeldBy<Black>("e7"_sq) ? 1 : 0;
    sum += holdsPieceOf<Red>("e8"_sq) ? 100 * o : 100 * (o + 1);
  }
}

}  // namespace

void evalAttackOnBlackKingD7(ScoreRecord& r) { frontCorner<Wing::D>(r); }
void evalAttackOnBlackKingF7(ScoreRecord& r) { frontCorner<Wing::F>(r); }

}  // namespace cc
