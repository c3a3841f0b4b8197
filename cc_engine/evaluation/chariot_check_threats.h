// Checks that a side's chariots or horses could give the enemy king in one
// move, scored by how hard they are to meet. Each term is written once for the
// attacking side S; the red form attacks the black king. The terms return
// their score for the caller to add to S's sum, may set S's threat flag and
// threat move, and leave the board exactly as they found it.
#pragma once

#include <cstdint>

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

// 1 when the chariot has a rank check on the enemy king that the enemy can
// neither take nor block.
template <Side S>
int chariotHasUnblockableCheck(PieceIndex chariot);
// 50 for each chariot with a rank attack square on the enemy king, 100 more
// when the enemy cannot take there; then 50 per missing enemy advisor.
template <Side S>
std::int32_t evalChariotCheckRoutes();
// The two one-move routes of a horse to a checking square; a route square
// equal to `skip1` or `skip2` is left out.
template <Side S>
std::int32_t evalHorseCheckThreat(PieceIndex horse, ScoreRecord& record, Square skip1, Square skip2);
// A chariot check along the enemy king's rank (file), with the king's flight
// squares off that line; `flight2` may be 0.
template <Side S>
std::int32_t evalChariotRankThreat(Square flight1, Square flight2, ScoreRecord& record);
template <Side S>
std::int32_t evalChariotFileThreat(Square flight1, Square flight2, ScoreRecord& record);

inline int redChariotHasUnblockableCheck(PieceIndex c) { return chariotHasUnblockableCheck<Red>(c); }
inline int blackChariotHasUnblockableCheck(PieceIndex c) { return chariotHasUnblockableCheck<Black>(c); }
inline std::int32_t evalRedChariotCheckRoutes() { return evalChariotCheckRoutes<Red>(); }
inline std::int32_t evalBlackChariotCheckRoutes() { return evalChariotCheckRoutes<Black>(); }
inline std::int32_t evalRedKnightCheckThreat(PieceIndex h, ScoreRecord& r, Square a, Square b) {
  return evalHorseCheckThreat<Red>(h, r, a, b);
}
inline std::int32_t evalBlackKnightCheckThreat(PieceIndex h, ScoreRecord& r, Square a, Square b) {
  return evalHorseCheckThreat<Black>(h, r, a, b);
}
inline std::int32_t evalRedChariotRankThreat(Square f1, Square f2, ScoreRecord& r) {
  return evalChariotRankThreat<Red>(f1, f2, r);
}
inline std::int32_t evalBlackChariotRankThreat(Square f1, Square f2, ScoreRecord& r) {
  return evalChariotRankThreat<Black>(f1, f2, r);
}
inline std::int32_t evalRedChariotFileThreat(Square f1, Square f2, ScoreRecord& r) {
  return evalChariotFileThreat<Red>(f1, f2, r);
}
inline std::int32_t evalBlackChariotFileThreat(Square f1, Square f2, ScoreRecord& r) {
  return evalChariotFileThreat<Black>(f1, f2, r);
}

}  // namespace cc
