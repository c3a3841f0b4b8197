// Black's attack on the red king, one evaluator per square of red's palace
// (files d..f, ranks 0..2). Each adds black's terms to blackSum (the e0, d0
// and f0 ones also one term to redSum), may set blackThreat and
// blackThreatMove, and leaves the position as it found it. Called through
// kingSquareEvaluators.
#pragma once

#include "cc_engine/position/score_record.h"

namespace cc {

void evalAttackOnRedKingE0(ScoreRecord& record);
void evalAttackOnRedKingE1(ScoreRecord& record);
void evalAttackOnRedKingE2(ScoreRecord& record);
void evalAttackOnRedKingD0(ScoreRecord& record);
void evalAttackOnRedKingD1(ScoreRecord& record);
void evalAttackOnRedKingD2(ScoreRecord& record);
void evalAttackOnRedKingF0(ScoreRecord& record);
void evalAttackOnRedKingF1(ScoreRecord& record);
void evalAttackOnRedKingF2(ScoreRecord& record);

}  // namespace cc
