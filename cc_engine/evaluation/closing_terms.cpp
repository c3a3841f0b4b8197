/*
 * Adds a last group of positional bonuses to side S's sum, mostly for enemy pieces that are boxed
 * in or short of defenders. The entry function runs the terms one after another and skips some of
 * them when the material they need is absent. The terms read the global board, the piece squares
 * and the side to move, along with the material counts and phase values in the evaluation state,
 * so these must be filled before the call. No term reads the sum or another term's result, so
 * bonuses for overlapping patterns simply add up.
 */
#include "cc_engine/evaluation/king_guard_terms.h"

#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/tables/pattern_grids.h"
#include "cc_engine/position/attack_detectors.h"
#include "cc_engine/position/occupancy.h"
#include "cc_engine/position/pinner.h"

namespace cc {

namespace {

// Ranks count from S's side, so rank 9 is the enemy's back rank for either colour, while files are
// not mirrored. The kind is given as red's, and `owner` picks whose piece is meant.
template <Side S>
bool holds(int file, int rank, PieceKind redKind, Side owner) {
  return holdsKind<S>(file, rank, redKind, owner);
}

template <Side S>
bool occupied(int file, int rank) {
  return board[redFormSquare<S>(file, rank)] != 0;
}

template <Side S>
bool pieceOfSideOn(int file, int rank, Side owner) {
  return belongsTo(board[redFormSquare<S>(file, rank)], owner);
}

// A pattern S can cash in at once is worth more than one the enemy still has a move to answer.
template <Side S>
int toMoveValue(int ifToMove, int otherwise) {
  return sideToMove == S ? ifToMove : otherwise;
}

// Each colour has its own post table because the index is the real square, not the mirrored one.
template <Side S>
bool horseOnPostOfValueTwo() {
  for (PieceIndex h : {pieceOf<S>(piece::RedHorse1), pieceOf<S>(piece::RedHorse2)}) {
    const Square sq = posPiece[h];
    if (sq == 0) continue;
    if constexpr (S == Red) {
      if (redKnightPost[sq] == 2) return true;
    } else {
      if (blackKnightPost[sq] == 2) return true;
    }
  }
  return false;
}

// One missing elephant earns at most a flat 50; the finer terms need both gone, and they stack.
template <Side S>
void missingElephants(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &own = e.mat<S>(), &enemy = e.mat<O>();
  if (enemy.elephants >= 2) return;
  if (enemy.elephants == 1) {
    if (own.chariots > 0) e.sum<S>() += 50;
    return;
  }
  const int post = e.horsesOnPost<S>();
  const int pz = e.pawnsInZone<S>();
  const int R = own.chariots, bR = enemy.chariots;
  if (own.majors > 1 && post > 0) {
    e.sum<S>() += 25 * post;
    if (own.pawns > 0 && isAdvisorOf<O>(redFormSquare<S>(FileD, 9)) && isAdvisorOf<O>(redFormSquare<S>(FileF, 9)) &&
        holds<S>(FileE, 7, kind::RedPawn, S) && horseOnPostOfValueTwo<S>())
      e.sum<S>() += toMoveValue<S>(200, 100);
  }
  if (own.pawns > 0 && bR == 0) e.sum<S>() += 20 * own.pawns;
  // Two chariots against one with one pawn in the zone give 50 + 33 + 50 = 133, provided the enemy
  // is less than two majors ahead.
  if (bR < R && enemy.majors < own.majors + 2) e.sum<S>() += 50 * pz + 33 * (R - bR) + 50 * (R == 2);
  if (own.cannons + R >= 2 && bR <= 1 && enemy.cannons == 0 && enemy.horses <= 1)
    e.sum<S>() += 50 * pz + 100 * (own.majors >= 3);
  // With the advisors gone too, each chariot counts double: two chariots and a cannon give 25 * (1
  // + 4) = 125.
  if (enemy.advisors == 0 && R >= bR && R > 0 && own.cannons + R >= 2)
    e.sum<S>() += 25 * (own.cannons + 2 * R);
}

// The enemy must be down to exactly one horse or cannon and no chariot. If S has its full guards,
// the bonus shrinks with each enemy pawn: 50 or 100 for none, 50 for one, 33 for two.
template <Side S>
void loneMinorAgainstFullDefence(FullEvalState& e) {
  constexpr Side O = opponent(S);
  const SideMaterial &own = e.mat<S>(), &enemy = e.mat<O>();
  if (e.phaseValue[O] > 10 || e.phaseValue[S] < 10 || enemy.chariots != 0) return;
  const bool loneMinor = (enemy.cannons == 0 && enemy.horses == 1) || (enemy.cannons == 1 && enemy.horses == 0);
  if (!loneMinor) return;
  if (own.hasFullGuards() && enemy.pawns <= 2) {
    if (enemy.pawns == 0) e.sum<S>() += 50 + 50 * (e.phaseValue[S] >= 12);
    else if (enemy.pawns == 1) e.sum<S>() += 50;
    else e.sum<S>() += 33;
  } else {
    e.sum<S>() += 33;
  }
}

template <Side S>
void enemyElephantChain(FullEvalState& e) {
  constexpr Side O = opponent(S);
  if (e.mat<O>().elephants != 2 || !holds<S>(FileE, 7, kind::RedElephant, O)) return;
  // d8 and f8 are the midpoints of the elephants' diagonals from c9 and g9 to e7. A piece there
  // cuts the link, so the two elephants no longer cover each other.
  if ((occupied<S>(FileD, 8) && holds<S>(FileC, 9, kind::RedElephant, O)) ||
      (occupied<S>(FileF, 8) && holds<S>(FileG, 9, kind::RedElephant, O)))
    e.sum<S>() += 25;
}

template <Side S>
void chariotMobility(FullEvalState& e) {
  for (PieceIndex c : {pieceOf<S>(piece::RedChariot1), pieceOf<S>(piece::RedChariot2)}) {
    const Square sq = posPiece[c];
    if (sq == 0) continue;
    const int row = rowOf(sq), column = columnOf(sq);
    // Both tables are flattened with ten entries per occupancy pattern, so the occupancy words
    // must match the board or the lookup reads another line's mobility.
    const int m = rankMobility[rankOccupancy[row] * 10 + column] +
                  fileMobility[fileOccupancy[column] * 10 + row];
    e.sum<S>() += chariotMobilityScore(m);
  }
}

// An enemy horse in the corner of S's side whose way out is blocked by
// `screen`. Told for the b-side; the h-side passes the mirrored files.
template <Side S, bool HSide>
void cornerHorse(FullEvalState& e) {
  constexpr Side O = opponent(S);
  constexpr int kHorse = HSide ? FileH : FileB, kCorner = HSide ? FileG : FileC,
                kEdge = HSide ? FileI : FileA;
  if (!holds<S>(kHorse, 9, kind::RedHorse, O)) return;
  const Square screen = redFormSquare<S>(kHorse, 8);
  const PieceIndex p = board[screen];
  if (!belongsTo(p, S)) return;
  const SideMaterial &own = e.mat<S>(), &enemy = e.mat<O>();
  // A horse on b9 leaves through b8 to a7 or c7 and through c9 to d8. With the screen on b8, a
  // piece on c9 takes away its last move.
  const bool cornerTaken = occupied<S>(kCorner, 9);
  const int type = pieceType[p];
  if (type == ptype::Horse || type == ptype::Cannon) {
    if (!cornerTaken) {
      e.sum<S>() += 33;
    } else {
      const bool onCorner = holds<S>(kCorner, 9, kind::RedElephant, O);
      const bool onCentre = holds<S>(FileE, 7, kind::RedElephant, O);
      // Black's h-side copy knows no middle value for a lone corner elephant.
      constexpr bool noMiddleValue = S == Black && HSide;
      if (onCorner && onCentre) e.sum<S>() += 75;
      else if (onCorner && !onCentre && !noMiddleValue) e.sum<S>() += 50;
      else e.sum<S>() += 33;
    }
    // For red on the b-side, a cannon screen with only the corner elephant in place, no enemy
    // chariot and two own cannons gives 50 + 50 + 66 = 166.
    if (enemy.chariots == 0) e.sum<S>() += 50;
    // Black's h-side copy weighs its cannons by half, not by thirds.
    if constexpr (S == Black && HSide) e.sum<S>() += 100 * own.cannons / 2;
    else e.sum<S>() += 100 * own.cannons / 3;
  } else if (type == ptype::Pawn) {
    e.sum<S>() += cornerTaken ? 300 : 150;
  } else {
    if (cornerTaken) e.sum<S>() += 25;
    e.sum<S>() += 75 * (e.phaseValue[S] >= e.phaseValue[O]) + 25;
    if (holds<S>(kEdge, 9, kind::RedChariot, O)) e.sum<S>() += 75;
    if (type == ptype::Chariot) {
      bool cannonOnFile = false;
      // A captured cannon has square 0, which must not be read as a file.
      for (PieceIndex c : {pieceOf<S>(piece::RedCannon1), pieceOf<S>(piece::RedCannon2)})
        cannonOnFile |= posPiece[c] != 0 && fileOf(posPiece[c]) == kHorse;
      e.sum<S>() += 100 * own.cannons / 3 + 100 * cannonOnFile;
    }
  }
}

// An enemy horse beside S's advisor on its second rank.
template <Side S, bool HSide>
void horseBesideAdvisor(FullEvalState& e) {
  constexpr Side O = opponent(S);
  constexpr int kFile = HSide ? FileH : FileB;
  if (!holds<S>(kFile, 1, kind::RedHorse, O)) return;
  const Square advisor = redFormSquare<S>(FileE, 1);
  // The advisor on e1 covers d0, d2, f0 and f2, the squares where the horse would jump toward the
  // palace. A pinned advisor could not recapture there, so the bonus is dropped.
  if (!isAdvisorOf<S>(advisor) || findPinner(board[advisor]) != 0) return;
  const int ahead = pieceOfSideOn<S>(kFile, 2, S);
  const int taken = occupied<S>(kFile, 2);
  const bool fewer = e.mat<O>().majors <= e.mat<S>().majors;
  // Black's b-file copy drops the + 1 of the factor.
  constexpr bool plusOne = !(S == Black && !HSide);
  // A piece of S on the square ahead counts in both `ahead` and `taken`. With the + 1 and no more
  // enemy majors than own, that gives 25 + 25 * (2 + 1) = 100; an enemy piece there gives 50, an
  // empty square 25.
  e.sum<S>() += 25 + 25 * ((fewer + (plusOne ? 1 : 0)) * ahead + taken);
}

template <Side S>
void enemyHorses(FullEvalState& e) {
  constexpr Side O = opponent(S);
  if (e.mat<O>().horses == 0) return;
  // e8 is the leg square for a horse on d8 or f8 heading across the palace, so one piece there
  // hampers either.
  if (occupied<S>(FileE, 8)) {
    if (holds<S>(FileD, 8, kind::RedHorse, O)) e.sum<S>() += 25;
    if (holds<S>(FileF, 8, kind::RedHorse, O)) e.sum<S>() += 25;
  }
  horseBesideAdvisor<S, false>(e);
  horseBesideAdvisor<S, true>(e);
  if (e.mat<S>().majors > 0) {
    cornerHorse<S, false>(e);
    cornerHorse<S, true>(e);
  }
}

template <Side S, bool IFile>
void edgeCannon(FullEvalState& e) {
  constexpr Side O = opponent(S);
  constexpr int kEdge = IFile ? FileI : FileA, kNext = IFile ? FileH : FileB,
                kThird = IFile ? FileG : FileC;
  // The cannon's own pawn blocks its retreat and S's pawn stands in front, leaving the rank as its
  // way out.
  if (!holds<S>(kEdge, 5, kind::RedCannon, O) || !holds<S>(kEdge, 6, kind::RedPawn, O)) return;
  const bool onFour = holds<S>(kEdge, 4, kind::RedPawn, S);
  if (!onFour && !holds<S>(kEdge, 3, kind::RedPawn, S)) return;
  if (holds<S>(kNext, 5, kind::RedPawn, S) || holds<S>(kNext, 5, kind::RedChariot, S))
    e.sum<S>() += 300;
  // This is tested apart from the b5 case, so both bonuses can be paid together.
  if (holds<S>(kThird, 5, kind::RedPawn, S)) {
    e.sum<S>() += toMoveValue<S>(300, 100);
  } else if (occupied<S>(kThird, 5)) {
    const Square next = redFormSquare<S>(kNext, 5);
    // S can occupy the square beside the cannon without being taken there, which closes the rank.
    if (attackedBy<S>(next) != 0 && attackedBy<O>(next) == 0)
      e.sum<S>() += onFour ? toMoveValue<S>(300, 200) : 150;
  }
}

// What an enemy piece on a back-rank square is worth behind S's cannon.
template <Side S>
void pieceBehindPalace(FullEvalState& e, int file, int v) {
  constexpr Side O = opponent(S);
  if (holds<S>(file, 9, kind::RedCannon, O) || holds<S>(file, 9, kind::RedHorse, O)) e.sum<S>() += v;
  else if (holds<S>(file, 9, kind::RedChariot, O)) e.sum<S>() += 3 * v / 2;
}

// The cannon on the corner file (i9 or a9) or one file in (h9 or b9); the
// left wing passes mirrored files.
template <Side S, bool Left>
void cannonBehindPalace(FullEvalState& e) {
  constexpr Side O = opponent(S);
  auto f = [](int file) { return Left ? 8 - file : file; };
  if (!occupied<S>(f(FileF), 9)) return;
  const bool onCorner = holds<S>(f(FileI), 9, kind::RedCannon, S);
  const bool oneIn = holds<S>(f(FileH), 9, kind::RedCannon, S);
  if (!onCorner && !oneIn) return;
  const Square king = kingSquareOf<O>();
  int v = 0;
  // An empty e8 settles the value by chariots alone, so without a chariot the term ends at zero
  // wherever the king stands.
  if (!occupied<S>(FileE, 8)) v = 100 * e.mat<S>().chariots / 3;
  else if (king == redFormSquare<S>(FileE, 9)) v = 33;
  else if (king == redFormSquare<S>(f(FileD), 9)) v = 20;
  // Integer division rounds down: 33 becomes 49 and 66 becomes 99.
  if (e.mat<O>().elephants == 0) v = 3 * v / 2;
  if (v == 0) return;
  if (onCorner) {
    const bool hTaken = occupied<S>(f(FileH), 9), gTaken = occupied<S>(f(FileG), 9);
    // When just one of h9 and g9 is taken, that piece is the cannon's screen toward f9, and it is
    // valued along with the piece on f9. When both are taken, only f9 counts.
    if (!hTaken && gTaken) pieceBehindPalace<S>(e, f(FileG), v);
    else if (hTaken && !gTaken) pieceBehindPalace<S>(e, f(FileH), v);
    pieceBehindPalace<S>(e, f(FileF), v);
  }
  if (oneIn) {
    pieceBehindPalace<S>(e, f(FileG), v);
    pieceBehindPalace<S>(e, f(FileF), v);
  }
}

template <Side S>
void cornerChariots(FullEvalState& e) {
  constexpr Side O = opponent(S);
  if (e.mat<O>().chariots == 0) return;
  // The chariot's own pawn shuts its file and pieces on b7 and c7 shut its rank; all three
  // together give 25 + 66 + 25 = 116.
  if (holds<S>(FileA, 7, kind::RedChariot, O))
    e.sum<S>() += 25 * holds<S>(FileA, 6, kind::RedPawn, O) + 200 * occupied<S>(FileB, 7) / 3 +
                  25 * occupied<S>(FileC, 7);
  if (holds<S>(FileI, 7, kind::RedChariot, O))
    e.sum<S>() += 25 * holds<S>(FileI, 6, kind::RedPawn, O) + 200 * occupied<S>(FileH, 7) / 3 +
                  25 * occupied<S>(FileG, 7);
  if (holds<S>(FileC, 0, kind::RedElephant, S) && holds<S>(FileA, 0, kind::RedChariot, O)) e.sum<S>() += 33;
  if (holds<S>(FileG, 0, kind::RedElephant, S) && holds<S>(FileI, 0, kind::RedChariot, O)) e.sum<S>() += 33;
}

}  // namespace

template <Side S>
void evalClosingTerms(FullEvalState& e) {
  constexpr Side O = opponent(S);
  missingElephants<S>(e);
  loneMinorAgainstFullDefence<S>(e);
  enemyElephantChain<S>(e);
  chariotMobility<S>(e);
  enemyHorses<S>(e);
  if (e.mat<O>().cannons > 0 && e.mat<S>().pawns > 0) {
    edgeCannon<S, false>(e);
    edgeCannon<S, true>(e);
  }
  // Only enemy chariots, horses and cannons are paid for in this term, hence the test on majors.
  // The advisor test is a real condition, since the term itself never looks at advisors.
  if (e.mat<O>().advisors > 0 && e.mat<S>().cannons > 0 && e.mat<O>().majors > 0) {
    cannonBehindPalace<S, false>(e);
    cannonBehindPalace<S, true>(e);
  }
  cornerChariots<S>(e);
}

// The template body is visible only in this source file, so both sides must be instantiated here
// for callers elsewhere to link.
template void evalClosingTerms<Red>(FullEvalState&);
template void evalClosingTerms<Black>(FullEvalState&);

}  // namespace cc
