// The palace attack evaluators by king square: the king's square decides
// which attacking patterns matter, so each palace square has its own
// evaluator of the attack on a king standing there.
#pragma once

#include "cc_engine/position/score_record.h"
#include "cc_engine/position/types.h"

namespace cc {

// Adds the attacker's terms to the record (see palace_rules.h).
using KingSquareEvaluator = void (*)(ScoreRecord& record);

// One slot per square up to d0 (0x7B), the highest palace square; a slot
// outside the two palaces stays empty.
constexpr int kKingSquareSlots = 124;
extern KingSquareEvaluator kingSquareEvaluators[kKingSquareSlots];

// Empties every slot, then installs the evaluator of each palace square: the
// black king's at black's palace squares, the red king's at red's; and points
// the evaluations' hook (palaceAttackOn) at the guarded lookup of each king.
void fillKingSquareEvaluators();

// The evaluator for the king of side K on `square`; null when the square is
// not a square of K's own palace or its slot is empty. A king set up outside
// its palace (a position from a file) thus never reaches an empty slot, the
// other king's evaluator, or a read outside the table.
template <Side K>
KingSquareEvaluator kingSquareEvaluatorFor(Square square);

// Looks up the evaluator of K's king on its current square and calls it with
// the record; false when there is none (and the record is untouched).
template <Side K>
bool evalAttackOnKing(ScoreRecord& record);

inline bool evalAttackOnBlackKing(ScoreRecord& record) { return evalAttackOnKing<Black>(record); }
inline bool evalAttackOnRedKing(ScoreRecord& record) { return evalAttackOnKing<Red>(record); }

}  // namespace cc
