// Pawn finders, classifiers and counts shared by the endgame knowledge and
// the evaluators. Pawns are visited in increasing index order; a side without
// pawns gives 0 (and zero counts) at once.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

// A pawn of S on a square whose palaceWing code equals `code`.
template <Side S>
int hasPawnOnPalaceWing(int code);

// Pawns of S on the enemy half, by wing: files a..d, file e, files f..i.
template <Side S>
void classifyPawns(std::int32_t& wingA, std::int32_t& centre, std::int32_t& wingI);
// The same for pawns across the river but not yet on the enemy back rank.
template <Side S>
void countPawnsByZone(std::int32_t& wingA, std::int32_t& centre, std::int32_t& wingI);

template <Side S>
int countAdvancedPawns();  // pawn rank 2..5
template <Side S>
int countDangerousPawns();  // on a square with a danger weight

template <Side S>
PieceIndex firstPawn();
template <Side S>
PieceIndex firstPawnFromRank(int n);  // n <= pawn rank <= 5
template <Side S>
PieceIndex firstPawnAbove(int n);  // pawn rank > n
template <Side S>
PieceIndex firstPawnBelow(int n);  // pawn rank < n; pawns at home rank 0

inline int hasRedPawnOnPalaceWing(int code) { return hasPawnOnPalaceWing<Red>(code); }
inline int hasBlackPawnOnPalaceWing(int code) { return hasPawnOnPalaceWing<Black>(code); }
inline void classifyRedPawns(std::int32_t& a, std::int32_t& b, std::int32_t& c) {
  classifyPawns<Red>(a, b, c);
}
inline void classifyBlackPawns(std::int32_t& a, std::int32_t& b, std::int32_t& c) {
  classifyPawns<Black>(a, b, c);
}
inline void countRedPawnsByZone(std::int32_t& a, std::int32_t& b, std::int32_t& c) {
  countPawnsByZone<Red>(a, b, c);
}
inline void countBlackPawnsByZone(std::int32_t& a, std::int32_t& b, std::int32_t& c) {
  countPawnsByZone<Black>(a, b, c);
}
inline int countRedAdvancedPawns() { return countAdvancedPawns<Red>(); }
inline int countBlackAdvancedPawns() { return countAdvancedPawns<Black>(); }
inline int countRedDangerousPawns() { return countDangerousPawns<Red>(); }
inline int countBlackDangerousPawns() { return countDangerousPawns<Black>(); }
inline PieceIndex firstRedPawn() { return firstPawn<Red>(); }
inline PieceIndex firstBlackPawn() { return firstPawn<Black>(); }
inline PieceIndex firstRedPawnFromRank(int n) { return firstPawnFromRank<Red>(n); }
inline PieceIndex firstBlackPawnFromRank(int n) { return firstPawnFromRank<Black>(n); }
inline PieceIndex firstRedPawnAbove(int n) { return firstPawnAbove<Red>(n); }
inline PieceIndex firstBlackPawnAbove(int n) { return firstPawnAbove<Black>(n); }
inline PieceIndex firstRedPawnBelow(int n) { return firstPawnBelow<Red>(n); }
inline PieceIndex firstBlackPawnBelow(int n) { return firstPawnBelow<Black>(n); }

}  // namespace cc
