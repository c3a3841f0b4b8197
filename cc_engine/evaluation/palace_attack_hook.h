// The palace attack evaluators as the full evaluation reaches them: through
// one pointer per king that the palace evaluators' table fills, so the frame
// does not depend on how that table is kept.
#pragma once

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

// Evaluates the attack on the king of `defender` (the black king: red's
// attack) on its current square, adding to the record; a null entry adds
// nothing. Tests put their own evaluators here.
using PalaceAttackEvaluator = void (*)(ScoreRecord& record);
extern PalaceAttackEvaluator palaceAttackOn[2];

inline void evalPalaceAttack(Side defender, ScoreRecord& record) {
  if (palaceAttackOn[defender] != nullptr) palaceAttackOn[defender](record);
}

}  // namespace cc
