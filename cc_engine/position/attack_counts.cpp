#include "cc_engine/position/attack_counts.h"

#include "cc_engine/position/movement_rules.h"
#include "cc_engine/position/pieces_between.h"

namespace cc {

namespace {

// s strictly between a and b on their shared line.
bool strictlyBetween(Square s, Square a, Square b) {
  if (shareFile(a, b)) return (fileBetweenMask[pairIndex(a, b)] & fileBitOfSquare[s]) != 0;
  return (rankBetweenMask[pairIndex(a, b)] & rankBitOfSquare[s]) != 0;
}

// The two chariots of side S bearing on t; a chariot blocked only by the other
// one, standing behind it on the same line, still counts.
template <Side S>
int chariotsOn(Square t) {
  constexpr PieceIndex c1 = pieceBase(S) + piece::RedChariot1, c2 = c1 + 1;
  const bool on1 = posPiece[c1] != 0 && canSlideTo(c1, t);
  const bool on2 = posPiece[c2] != 0 && canSlideTo(c2, t);
  if (on1 == on2) return on1 + on2;
  const Square front = posPiece[on1 ? c1 : c2];
  const PieceIndex rear = on1 ? c2 : c1;
  const Square r = posPiece[rear];
  if (r == 0) return 1;
  const bool aligned = (shareFile(front, t) && shareFile(r, t)) || (shareRank(front, t) && shareRank(r, t));
  return aligned && strictlyBetween(front, t, r) && canSlideTo(rear, front) ? 2 : 1;
}

// Cannon on q bears on t over its screen (the cannon's capture rule).
// `next` receives the square next to t on the cannon's side.
bool cannonBears(Square q, Square t, Square& next) {
  if (q == t) return false;
  if (shareFile(q, t)) {
    next = rowOf(q) > rowOf(t) ? t + 1 : t - 1;
    return (cannonAttackMask[fileOccupancy[columnOf(t)] * 10 + rowOf(q)] & fileBitOfSquare[t]) != 0;
  }
  if (shareRank(q, t)) {
    next = columnOf(q) > columnOf(t) ? t + 16 : t - 16;
    return (cannonAttackMask[rankOccupancy[rowOf(t)] * 10 + columnOf(q)] & rankBitOfSquare[t]) != 0;
  }
  return false;
}

bool isKing(Square sq) { return boardPiece[sq] == kind::RedKing || boardPiece[sq] == kind::BlackKing; }

// Horses of S over an empty leg.
template <Side S>
int horsesOn(Square t) {
  constexpr PieceIndex b0 = pieceBase(S);
  int n = 0;
  for (PieceIndex p : {b0 + piece::RedHorse1, b0 + piece::RedHorse2}) n += horseCanReach(p, t);
  return n;
}

// Cannons of S bearing on t. With the exceptions, a king right beside t is
// the screen and steps aside, and an own chariot as the screen is counted
// already on its own.
template <Side S, bool WithExceptions>
int cannonsOn(Square t) {
  constexpr PieceIndex b0 = pieceBase(S);
  constexpr PieceKind ownChariot = kindBase(S) + kind::RedChariot;
  int n = 0;
  for (PieceIndex p : {b0 + piece::RedCannon1, b0 + piece::RedCannon2}) {
    const Square q = posPiece[p];
    Square next = 0;
    if (q == 0 || !cannonBears(q, t, next)) continue;
    if constexpr (WithExceptions)
      if (isKing(next) || pieceKind[firstPieceBetween(t, q)] == ownChariot) continue;
    ++n;
  }
  return n;
}

// Pawns of S taking on t: from behind it, and from beside it once t lies
// across the river.
template <Side S>
int pawnsOn(Square t) {
  constexpr PieceKind ownPawn = kindBase(S) + kind::RedPawn;
  Square behind = t + 1;
  bool acrossRiver = onBlackHalf(t);
  if constexpr (S == Black) {  // black: the pawn behind on t - 1, t on red's half
    behind = t - 1;
    acrossRiver = onRedHalf(t);
  }
  int n = boardPiece[behind] == ownPawn;
  if (acrossRiver) n += (boardPiece[t + 16] == ownPawn) + (boardPiece[t - 16] == ownPawn);
  return n;
}

}  // namespace

template <Side S>
int countAttackers(Square t) {
  if (!isPlayingSquare(t)) return 0;
  constexpr PieceIndex b0 = pieceBase(S);
  constexpr PieceKind ownPawn = kindBase(S) + kind::RedPawn;
  int n = horsesOn<S>(t) + chariotsOn<S>(t) + cannonsOn<S, true>(t);
  if (pieceCountOfKind[ownPawn - 1] > 0) n += pawnsOn<S>(t);
  if (advisorSquares<S>()[t])
    for (PieceIndex p : {b0 + piece::RedAdvisor1, b0 + piece::RedAdvisor2})
      n += advisorCanReach<S>(p, t) != 0;
  if (elephantSquares<S>()[t])
    for (PieceIndex p : {b0 + piece::RedElephant1, b0 + piece::RedElephant2}) n += elephantCanReach(p, t);
  return n;
}

template <Side S>
int countAttacksOnPalaceCentre() {
  // The enemy centre lies across the river: the pawns in front of it (toward
  // their own side) and beside it count.
  constexpr Square c = palaceCentre<opponent(S)>();
  return horsesOn<S>(c) + chariotsOn<S>(c) + cannonsOn<S, false>(c) + pawnsOn<S>(c);
}

template int countAttackers<Red>(Square);
template int countAttackers<Black>(Square);
template int countAttacksOnPalaceCentre<Red>();
template int countAttacksOnPalaceCentre<Black>();

}  // namespace cc
