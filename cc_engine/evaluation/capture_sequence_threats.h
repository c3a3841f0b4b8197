// Whether a side can win a square near the enemy king by captures made only
// with its pawns and chariots (or only with its chariots).
#pragma once

#include <cstdint>

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

// A won sequence sets the side's threat flag (no threat move) and scores 3500
// with the side to move, 350 otherwise; a lost one 20 per capture tried (50 in
// the chariot form). 0 when the flag is already set or the side holds the square.
std::int32_t evalCaptureSequenceThreat(Square square, Side side, ScoreRecord& record);
std::int32_t evalChariotCaptureSequenceThreat(Square square, Side side, ScoreRecord& record);

}  // namespace cc
