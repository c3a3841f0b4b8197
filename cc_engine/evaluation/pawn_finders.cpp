/*
 * Answers questions about one side's pawns by handing a small test on the square to findPawn or
 * countPawns, which walk the pawn indices in order. The finders return the first matching piece
 * index or 0, and the counters run through all five slots. Rank limits use the pawn rank, which
 * falls as a pawn advances, so "above" means further from the enemy back rank. The templates are
 * instantiated at the end for both colours, which the inline wrappers in the header rely on.
 */
#include "cc_engine/evaluation/pawn_finders.h"

#include "cc_engine/evaluation/pawn_side.h"

namespace cc {
namespace {

// The wing codes of boardZone on the enemy half: 1, 2, 3 for red's pawns in
// black's half, 4, 5, 6 for black's pawns in red's half.
template <Side S>
void countByWing(std::int32_t& wingA, std::int32_t& centre, std::int32_t& wingI, bool (*counts)(Square)) {
  // Cleared before the early return, so a side without pawns still leaves defined zeros in the
  // caller's variables.
  wingA = centre = wingI = 0;
  if (!hasPawns<S>()) return;
  int firstZone = 1;
  if constexpr (S == Black) firstZone = 4;  // black's pawns count in red's half
  std::int32_t* out[3] = {&wingA, &centre, &wingI};
  findPawn<S>([&](Square sq) {
    // Shifts the side's three codes to 0..2: a black pawn with code 5 gives 5 - 4 = 1, the centre.
    // Codes outside the side's own three fall out of the range test below.
    const int zone = boardZone[sq] - firstZone;
    if (zone >= 0 && zone < 3 && counts(sq)) ++*out[zone];
    // Returning false keeps findPawn going, so every pawn is visited.
    return false;
  });
}

// A pawn still at home has pawn rank 0 and passes this test too; it is the zone test in
// countByWing that drops it.
template <Side S>
bool beforeLastRank(Square sq) {
  int lastRank = 9;
  if constexpr (S == Black) lastRank = 0;  // black's last rank is red's back rank
  return pawnRankOf<S>(sq) <= 5 && rankOf(sq) != lastRank;
}

}  // namespace

template <Side S>
int hasPawnOnPalaceWing(int code) {
  if (!hasPawns<S>()) return 0;
  return findPawn<S>([code](Square sq) { return palaceWing[sq] == code; }) != 0 ? 1 : 0;
}

template <Side S>
void classifyPawns(std::int32_t& wingA, std::int32_t& centre, std::int32_t& wingI) {
  countByWing<S>(wingA, centre, wingI, [](Square) { return true; });
}

template <Side S>
void countPawnsByZone(std::int32_t& wingA, std::int32_t& centre, std::int32_t& wingI) {
  countByWing<S>(wingA, centre, wingI, beforeLastRank<S>);
}

template <Side S>
int countAdvancedPawns() {
  if (!hasPawns<S>()) return 0;
  return countPawns<S>([](Square sq) {
    const int r = pawnRankOf<S>(sq);
    return r >= 2 && r <= 5;
  });
}

template <Side S>
int countDangerousPawns() {
  if (!hasPawns<S>()) return 0;
  return countPawns<S>([](Square sq) {
    if constexpr (S == Red) return dangerous_Red_Pawns1[sq] != 0;
    else return dangerous_Black_Pawns[sq] != 0;
  });
}

template <Side S>
PieceIndex firstPawn() {
  if (!hasPawns<S>()) return 0;
  return findPawn<S>([](Square) { return true; });
}

// With n of 0 or less, pawns at home match as well, because their pawn rank is 0; with n above 5
// nothing can match.
template <Side S>
PieceIndex firstPawnFromRank(int n) {
  if (!hasPawns<S>()) return 0;
  return findPawn<S>([n](Square sq) {
    const int r = pawnRankOf<S>(sq);
    return n <= r && r <= 5;
  });
}

template <Side S>
PieceIndex firstPawnAbove(int n) {
  if (!hasPawns<S>()) return 0;
  return findPawn<S>([n](Square sq) { return pawnRankOf<S>(sq) > n; });
}

// For any positive n, a pawn that has not reached the river matches, not only one that is far
// advanced.
template <Side S>
PieceIndex firstPawnBelow(int n) {
  if (!hasPawns<S>()) return 0;
  return findPawn<S>([n](Square sq) { return pawnRankOf<S>(sq) < n; });
}

#define CC_PAWN_FINDERS(S)                                                               \
  template int hasPawnOnPalaceWing<S>(int);                                              \
  template void classifyPawns<S>(std::int32_t&, std::int32_t&, std::int32_t&);           \
  template void countPawnsByZone<S>(std::int32_t&, std::int32_t&, std::int32_t&);        \
  template int countAdvancedPawns<S>();                                                  \
  template int countDangerousPawns<S>();                                                 \
  template PieceIndex firstPawn<S>();                                                    \
  template PieceIndex firstPawnFromRank<S>(int);                                         \
  template PieceIndex firstPawnAbove<S>(int);                                            \
  template PieceIndex firstPawnBelow<S>(int);
CC_PAWN_FINDERS(Red)
CC_PAWN_FINDERS(Black)
#undef CC_PAWN_FINDERS

}  // namespace cc
