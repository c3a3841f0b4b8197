// Cannon attacks on the enemy king: a cannon facing the king on an open line
// to which the attacker can bring a screen (the other cannon, a horse or, on
// the file, a chariot), and a cannon jumping behind a horse beside the king's
// line. Written once for the attacking side S (the red form attacks the black
// king); the score is for the caller to add to S's sum; the board is left as
// it was found.
#pragma once

#include <cstdint>

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

// Flight squares: for the rank threat those above and below the king, for the
// file threat those beside it; `flight2` may be 0.
template <Side S>
std::int32_t evalCannonRankThreat(Square flight1, Square flight2, ScoreRecord& record);
template <Side S>
std::int32_t evalCannonFileThreat(Square flight1, Square flight2, ScoreRecord& record);
// A cannon of S sliding to `target` behind a horse of S, `gap` being the square
// between the horse and the king; `bonus` earns 100 when an enemy piece holds it.
template <Side S>
std::int32_t evalCannonMateThreat(Square gap, Square target, Square bonus, ScoreRecord& record);

inline std::int32_t evalRedCannonRankThreat(Square f1, Square f2, ScoreRecord& r) {
  return evalCannonRankThreat<Red>(f1, f2, r);
}
inline std::int32_t evalBlackCannonRankThreat(Square f1, Square f2, ScoreRecord& r) {
  return evalCannonRankThreat<Black>(f1, f2, r);
}
inline std::int32_t evalRedCannonFileThreat(Square f1, Square f2, ScoreRecord& r) {
  return evalCannonFileThreat<Red>(f1, f2, r);
}
inline std::int32_t evalBlackCannonFileThreat(Square f1, Square f2, ScoreRecord& r) {
  return evalCannonFileThreat<Black>(f1, f2, r);
}
inline std::int32_t evalRedCannonMateThreat(Square gap, Square target, Square bonus, ScoreRecord& r) {
  return evalCannonMateThreat<Red>(gap, target, bonus, r);
}
inline std::int32_t evalBlackCannonMateThreat(Square gap, Square target, Square bonus, ScoreRecord& r) {
  return evalCannonMateThreat<Black>(gap, target, bonus, r);
}

}  // namespace cc
