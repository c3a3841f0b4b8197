// The result of one static evaluation, and the answer of an endgame evaluator.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"

namespace cc {

struct ScoreRecord {
  std::int32_t total;  // from the side to move's view
  std::int32_t redSum;
  std::int32_t blackSum;
  std::uint8_t redThreat;  // red has found a threat against the black king
  std::uint8_t blackThreat;
  std::uint8_t redPawnsInZone;
  std::uint8_t blackPawnsInZone;
  std::uint8_t blackKnightsOnPost;
  std::uint8_t redKnightsOnPost;
  Move redThreatMove;
  Move blackThreatMove;
};

}  // namespace cc
