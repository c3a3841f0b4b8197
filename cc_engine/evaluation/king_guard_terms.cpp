/*
 * Scores for side S its own elephants and home square, its cannons on a wing and, at most length,
 * its pawns and chariots around the enemy king. Squares are given from S's side, rank 0 being its
 * own back rank and rank 9 the enemy's, so one template serves both colours. One entry point runs
 * four independent terms in turn, the other adds a single endgame term; both add to S's sum and
 * read material and zone-pawn counts that must already be filled in.
 */
#include "cc_engine/evaluation/king_guard_terms.h"

#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/tables/pattern_tables.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/line_tests.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/position/piece_reach.h"

namespace cc {

namespace {

// The square is seen from S's side while `owner` says whose piece is sought, so holds<S>(FileE, 0,
// kind::RedChariot, O) finds an enemy chariot on S's own home square.
template <Side S>
bool holds(int file, int rank, PieceKind redKind, Side owner) {
  return holdsKind<S>(file, rank, redKind, owner);
}

template <Side S>
bool chariotOrPawnOf(int file, int rank) {
  return holds<S>(file, rank, kind::RedChariot, S) || holds<S>(file, rank, kind::RedPawn, S);
}

template <Side S>
int toMoveValue(int ifToMove, int otherwise) {
  return sideToMove == S ? ifToMove : otherwise;
}

template <Side S>
void connectedElephants(FullEvalState& e) {
  const PieceIndex first = pieceOf<S>(piece::RedElephant1);
  const PieceIndex second = pieceOf<S>(piece::RedElephant2);
  // One direction is enough: an elephant's move and the midpoint that can block it are the same
  // both ways.
  if (e.mat<S>().elephants == 2 && holds<S>(FileE, 2, kind::RedElephant, S) &&
      elephantCanReach(first, posPiece[second]))
    e.sum<S>() += 16;
}

template <Side S>
void intruderOnHomeSquare(FullEvalState& e) {
  constexpr Side O = opponent(S);
  if (e.mat<S>().advisors != 2) return;
  if (holds<S>(FileE, 0, kind::RedChariot, O)) e.sum<S>() += 150;
  else if (holds<S>(FileE, 0, kind::RedHorse, O)) e.sum<S>() += 100;
}

template <Side S>
void chariotWithTwoCannons(FullEvalState& e) {
  const SideMaterial& m = e.mat<S>();
  if (m.chariots != 1 || m.cannons != 2 || m.horses != 0) return;
  // The wings of the enemy's half: zones 1 and 3 for red, 4 and 6 for black.
  constexpr int base = S == Red ? 0 : 3;
  const int z1 = boardZone[posPiece[pieceOf<S>(piece::RedCannon1)]];
  const int z2 = boardZone[posPiece[pieceOf<S>(piece::RedCannon2)]];
  // Sharing the middle zone, base + 2, earns nothing.
  if (z1 == z2 && (z1 == base + 1 || z1 == base + 3)) e.sum<S>() += 50;
}

// One wing of the pair d8/f8 held: `corner` is c9 or g9, `beside` d9 or f9.
template <Side S>
void heldWing(FullEvalState& e, int cornerFile, int besideFile, Square king) {
  constexpr Side O = opponent(S);
  const SideMaterial& enemy = e.mat<O>();
  const int bare = (enemy.elephants == 0) + (enemy.advisors == 0);
  if (chariotOrPawnOf<S>(cornerFile, 9)) {
    e.sum<S>() += 400;
  } else if (const Square beside = redFormSquare<S>(besideFile, 9); board[beside] != 0) {
    const PieceIndex lifted = board[beside];
    // The piece beside the king's back-rank square is lifted to see whether S would then attack
    // the king. It must go back before anything else reads the board.
    removePiece(beside);
    if (pieceAttackerOf<S>(king) != 0) e.sum<S>() += 500 + 100 * bare;
    putPiece(beside, lifted);
  }
  // Added whatever the branch above found. With no elephants and no advisors `bare` is 2, so a
  // held corner is worth 400 + 100 and a successful lift 700 + 100.
  e.sum<S>() += 50 * bare;
}

template <Side S>
void chariotsOnCentre(FullEvalState& e, PieceIndex onFile, PieceIndex onRank) {
  constexpr Side O = opponent(S);
  const Square e8 = redFormSquare<S>(FileE, 8);
  const Square sq = posPiece[onFile];
  if (sq == 0 || fileOf(sq) != FileE || !canSlideTo(onFile, e8)) return;
  const Square other = posPiece[onRank];
  if (other != 0 && ownRank<S>(other) == 8 && canSlideTo(onRank, e8))
    e.sum<S>() += toMoveValue<S>(700, 400);
  const SideMaterial& enemy = e.mat<O>();
  e.sum<S>() += 50 * (2 - enemy.elephants) + 50 * (2 - enemy.advisors);
  // With both chariots bearing on e8, S to move, no enemy guards left and e8 undefended, the total
  // is 700 + 200 + 700 = 1600; with the enemy to move it is 400 + 200 + 400 = 1000.
  if (attackedBy<O>(e8) == 0) e.sum<S>() += toMoveValue<S>(700, 400);
}

template <Side S>
void pawnsInZoneWithChariot(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &own = e.mat<S>(), &enemy = e.mat<O>();
  const int pz = e.pawnsInZone<S>();
  if (pz == 0 || own.chariots == 0) return;
  const Square king = kingSquareOf<O>();

  if (enemy.elephants < 2 && enemy.advisors < 2) {
    if (enemy.advisors == 0) {
      // One rank toward S's side of the king, one file to either side.
      const int front = ownRank<S>(king) - 1;
      const bool diagonal = (fileOf(king) > 0 && holds<S>(fileOf(king) - 1, front, kind::RedPawn, S)) ||
                            (fileOf(king) < 8 && holds<S>(fileOf(king) + 1, front, kind::RedPawn, S));
      // With the king on d9 the diagonal square is e8 itself, so a single pawn there meets both
      // conditions.
      if (diagonal && holds<S>(FileE, 8, kind::RedPawn, S)) e.sum<S>() += 400;
      // Works out at 20 a major, so three majors give 60.
      e.sum<S>() += 100 * own.majors / 5;
      if (holds<S>(FileE, 7, kind::RedPawn, S) && enemy.elephants == 0) e.sum<S>() += 50;
      if (enemy.elephants == 0) e.sum<S>() += 50;
      if (enemy.majors <= own.majors && enemy.chariots <= own.chariots) e.sum<S>() += 50 * pz;
    } else {
      e.sum<S>() += 50;
    }
  }

  if (chariotOrPawnOf<S>(FileD, 8) && chariotOrPawnOf<S>(FileF, 8)) {
    heldWing<S>(e, FileC, FileD, king);
    heldWing<S>(e, FileG, FileF, king);
  }

  if (holds<S>(FileD, 8, kind::RedPawn, S) || holds<S>(FileF, 8, kind::RedPawn, S)) {
    const PieceIndex c1 = pieceOf<S>(piece::RedChariot1), c2 = pieceOf<S>(piece::RedChariot2);
    // The roles are swapped in the second call because either chariot may be the one on the
    // e-file.
    chariotsOnCentre<S>(e, c1, c2);
    chariotsOnCentre<S>(e, c2, c1);
    // The early return on pz == 0 keeps this from going negative.
    e.sum<S>() += 50 * (pz - 1);
  }
}

}  // namespace

template <Side S>
void evalKingGuardTerms(FullEvalState& e) {
  connectedElephants<S>(e);
  intruderOnHomeSquare<S>(e);
  chariotWithTwoCannons<S>(e);
  pawnsInZoneWithChariot<S>(e);
}

template <Side S>
void evalPawnBeforeBareKing(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial& enemy = e.mat<O>();
  if (e.phase != 0 || e.pawnsInZone<S>() == 0 || e.mat<S>().chariots == 0) return;
  if (enemy.elephants != 0 || enemy.advisors >= 2 || !holds<S>(FileE, 7, kind::RedPawn, S)) return;
  // Without an enemy chariot this gives 200 against no advisors and 100 against one; an enemy
  // chariot cuts it to 50 in both cases.
  e.sum<S>() += enemy.chariots == 0 ? 100 + 100 * (enemy.advisors == 0) : 50;
}

// The header only declares these templates, so other source files link against the instantiations
// made here.
template void evalKingGuardTerms<Red>(FullEvalState&);
template void evalKingGuardTerms<Black>(FullEvalState&);
template void evalPawnBeforeBareKing<Red>(FullEvalState&);
template void evalPawnBeforeBareKing<Black>(FullEvalState&);

}  // namespace cc
