// The endgame evaluators for specific material. Each one looks at the working
// position, writes its verdict into the result (kind EG_NO_VERDICT when it has
// none) and changes nothing else. Red- and black-named evaluators are twins:
// the same knowledge with the colours exchanged.
#pragma once

#include "cc_engine/evaluation/score_record.h"

namespace cc {

// ---- chariot endings -------------------------------------------------------

// A chariot (and at most one more major) with its guards against two chariots.
void evalRedChariotVsTwoChariots(EndgameResult& result);
void evalBlackChariotVsTwoChariots(EndgameResult& result);

}  // namespace cc
