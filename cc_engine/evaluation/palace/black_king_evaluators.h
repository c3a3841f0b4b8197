// Red's attack on the black king, one evaluator per square of black's palace
// (files d..f, ranks 7..9). Each adds red's terms to redSum (the e9, d9 and f9
// ones also one term to blackSum), may set redThreat and redThreatMove, and
// leaves the position as it found it. Called through kingSquareEvaluators.
#pragma once

#include "cc_engine/position/score_record.h"

namespace cc {

void evalAttackOnBlackKingE9(ScoreRecord& record);
void evalAttackOnBlackKingE8(ScoreRecord& record);
void evalAttackOnBlackKingE7(ScoreRecord& record);
void evalAttackOnBlackKingD7(ScoreRecord& record);
void evalAttackOnBlackKingF7(ScoreRecord& record);
void evalAttackOnBlackKingD8(ScoreRecord& record);
void evalAttackOnBlackKingF8(ScoreRecord& record);
void evalAttackOnBlackKingD9(ScoreRecord& record);
void evalAttackOnBlackKingF9(ScoreRecord& record);

}  // namespace cc
