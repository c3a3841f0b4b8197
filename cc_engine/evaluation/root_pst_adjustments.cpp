#include "cc_engine/evaluation/root_pst_adjustments.h"

#include <initializer_list>
#include <utility>

#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/pst_edits.h"

namespace cc {

namespace {

// Every rule is told as red sees the board; black's form reads each square
// with its rank mirrored (rank r becomes 9 - r), so one template serves both.

template <Side S>
bool own(int file, int rank, PieceKind redKind) {
  return holdsKind<S>(file, rank, redKind, S);
}

template <Side S>
bool enemy(int file, int rank, PieceKind redKind) {
  return holdsKind<S>(file, rank, redKind, opponent(S));
}

template <Side S>
bool isEmpty(int file, int rank) {
  return board[redFormSquare<S>(file, rank)] == 0;
}

template <Side S>
void addOwn(int type, int file, int rank, int delta) {
  addToPst(S, type, redFormSquare<S>(file, rank), delta);
}

template <Side S>
void addOwnOnRank(int type, int rank, int delta) {
  for (int file = FileA; file <= FileI; ++file) addOwn<S>(type, file, rank, delta);
}

template <Side S>
void addOwnOnFile(int type, int file, int delta) {
  for (int rank = 0; rank <= 9; ++rank) addOwn<S>(type, file, rank, delta);
}

// A chariot of S out of play or just leaving it on one wing: in its corner,
// on the horse's file of its back rank behind a piece of either side on that
// file up to the river, or already on the advisor's file of its back rank.
template <Side S>
bool chariotOnWing(int cornerFile, int horseFile, int advisorFile) {
  if (own<S>(cornerFile, 0, kind::RedChariot) || own<S>(advisorFile, 0, kind::RedChariot))
    return true;
  if (!own<S>(horseFile, 0, kind::RedChariot)) return false;
  for (int rank = 1; rank <= 4; ++rank)
    if (!isEmpty<S>(horseFile, rank)) return true;
  return false;
}

template <Side S>
void elephantPair() {
  if (!own<S>(FileE, 2, kind::RedElephant)) return;
  for (const auto& [homeFile, edgeFile] : {std::pair{FileC, FileA}, std::pair{FileG, FileI}}) {
    if (!own<S>(homeFile, 0, kind::RedElephant)) continue;
    addOwn<S>(ptype::Horse, edgeFile, 2, 5);
    addOwn<S>(ptype::Cannon, edgeFile, 2, 5);
  }
}

template <Side S>
void blockedSquare() {
  // Any own piece on e1 shuts the horses' way to the palace and the chariots'
  // along the second rank.
  const PieceIndex p = board[redFormSquare<S>(FileE, 1)];
  if (p == 0 || pieceSide[p] != static_cast<std::int32_t>(S)) return;
  addOwn<S>(ptype::Horse, FileD, 1, -6);
  addOwn<S>(ptype::Horse, FileF, 1, -6);
  addOwnOnRank<S>(ptype::Chariot, 1, -5);
}

// The elephant at home with the horse beside it leaves the pawn file in front
// open to the enemy pawn: the enemy pawn gains there.
template <Side S>
void elephantHorse() {
  constexpr Side O = opponent(S);
  if (own<S>(FileC, 0, kind::RedElephant) &&
      (own<S>(FileB, 0, kind::RedHorse) || own<S>(FileC, 2, kind::RedHorse)))
    addToPst(O, ptype::Pawn, redFormSquare<S>(FileC, 5), 12);
  if (own<S>(FileG, 0, kind::RedElephant) &&
      (own<S>(FileH, 0, kind::RedHorse) || own<S>(FileG, 2, kind::RedHorse)))
    addToPst(O, ptype::Pawn, redFormSquare<S>(FileG, 5), 12);
}

template <Side S>
void emptySquares() {
  for (int file : {FileD, FileF})
    if (isEmpty<S>(file, 0)) addOwnOnFile<S>(ptype::Chariot, file, 10);
}

template <Side S>
void guardedPawnPush() {
  if ((own<S>(FileF, 2, kind::RedHorse) || own<S>(FileE, 3, kind::RedHorse)) &&
      own<S>(FileG, 3, kind::RedPawn) && enemy<S>(FileG, 5, kind::RedPawn))
    addOwn<S>(ptype::Pawn, FileG, 4, 20);
  if ((own<S>(FileD, 2, kind::RedHorse) || own<S>(FileE, 3, kind::RedHorse)) &&
      own<S>(FileC, 3, kind::RedPawn) && enemy<S>(FileC, 5, kind::RedPawn))
    addOwn<S>(ptype::Pawn, FileC, 4, 20);
}

template <Side S>
void facingPawns() {
  int facing = 0;
  for (int file : {FileA, FileC, FileE, FileG, FileI})
    if (enemy<S>(file, 5, kind::RedPawn) && own<S>(file, 3, kind::RedPawn)) ++facing;
  // Integer division: five pairs give 62, not 62.5.
  addOwnOnRank<S>(ptype::Chariot, 4, 100 * facing / 8);
}

template <Side S>
void cornerChariots() {
  if (isEmpty<S>(FileF, 1) && isEmpty<S>(FileF, 2) && chariotOnWing<S>(FileI, FileH, FileF))
    addOwn<S>(ptype::Elephant, FileG, 0, -10);
  if (isEmpty<S>(FileD, 1) && isEmpty<S>(FileD, 2) && chariotOnWing<S>(FileA, FileB, FileD))
    addOwn<S>(ptype::Elephant, FileC, 0, -10);
}

template <Side S>
void chariotDevelopment() {
  if (chariotOnWing<S>(FileI, FileH, FileF)) addOwn<S>(ptype::Advisor, FileF, 0, -10);
  if (chariotOnWing<S>(FileA, FileB, FileD)) addOwn<S>(ptype::Advisor, FileD, 0, -10);
}

}  // namespace

void adjustPstElephantPair() {
  elephantPair<Red>();
  elephantPair<Black>();
}

void adjustPstBlockedSquare() {
  blockedSquare<Red>();
  blockedSquare<Black>();
}

void adjustPstElephantKnight() {
  elephantHorse<Red>();
  elephantHorse<Black>();
}

void adjustPstEmptySquares() {
  emptySquares<Red>();
  emptySquares<Black>();
}

void adjustPstGuardedPawnPush() {
  guardedPawnPush<Red>();
  guardedPawnPush<Black>();
}

void adjustPstFacingPawns() {
  facingPawns<Red>();
  facingPawns<Black>();
}

void adjustPstCornerChariots() {
  cornerChariots<Red>();
  cornerChariots<Black>();
}

void adjustPstChariotDevelopment() {
  chariotDevelopment<Red>();
  chariotDevelopment<Black>();
}

void adjustPstForRootPosition() {
  adjustPstElephantPair();
  adjustPstBlockedSquare();
  adjustPstElephantKnight();
  adjustPstEmptySquares();
  adjustPstGuardedPawnPush();
  adjustPstFacingPawns();
  // With the majors thinned out the elephants no longer wait for the chariots.
  if (majorCount[Red] >= 4 && majorCount[Black] >= 4) adjustPstCornerChariots();
  adjustPstChariotDevelopment();
}

}  // namespace cc
