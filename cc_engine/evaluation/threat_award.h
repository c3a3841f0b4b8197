// The rule by which an evaluation term reports a threat against the enemy
// king, and the side-indexed access to the threat fields of a score record.
#pragma once

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

template <Side S>
std::uint8_t& threatFlagOf(ScoreRecord& r) {
  if constexpr (S == Red) return r.redThreat;
  else return r.blackThreat;
}

template <Side S>
Move& threatMoveOf(ScoreRecord& r) {
  if constexpr (S == Red) return r.redThreatMove;
  else return r.blackThreatMove;
}

template <Side S>
std::int32_t& sumOf(ScoreRecord& r) {
  if constexpr (S == Red) return r.redSum;
  else return r.blackSum;
}

// Only the first threat of an evaluation, and only for the side to move, is
// worth a mate-sized bonus; any later one just adds weight. A move of 0 keeps
// the stored threat move.
template <Side S>
void awardThreat(ScoreRecord& r, Move move);

inline void awardRedThreat(ScoreRecord& r, Move move) { awardThreat<Red>(r, move); }
inline void awardBlackThreat(ScoreRecord& r, Move move) { awardThreat<Black>(r, move); }

}  // namespace cc
