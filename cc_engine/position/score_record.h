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
// The search copies records whole into its evaluation cache and into every ply
// record, whose layouts count on these 28 bytes.
static_assert(sizeof(ScoreRecord) == 28);

// Kinds of endgame verdict. Up to EG_FINAL_OTHER the verdict is the whole
// evaluation; the two material kinds scale the material term and add the
// verdict's score; EG_NO_VERDICT leaves the evaluation as it would be.
constexpr std::int32_t EG_DRAWISH = 1;
constexpr std::int32_t EG_FINAL = 2;        // the side the verdict speaks of is to move
constexpr std::int32_t EG_FINAL_OTHER = 4;  // the other side is to move
constexpr std::int32_t EG_MATERIAL_CUT = 8;
constexpr std::int32_t EG_MATERIAL_HALF = 16;
constexpr std::int32_t EG_NO_VERDICT = 32;

struct EndgameResult {
  std::int32_t score;  // from the side to move's view; unset with EG_NO_VERDICT
  std::int32_t kind;
};

constexpr bool isFinalVerdict(std::int32_t kind) { return kind <= EG_FINAL_OTHER; }

}  // namespace cc
