// The evaluator frame: the one function pointer every static evaluation goes
// through, the material-only evaluator, and the endgame blending that all the
// evaluators share at their start.
#pragma once

#include <cstdint>

#include "cc_engine/evaluation/endgame_selector.h"
#include "cc_engine/position/score_record.h"

namespace cc {

// Clears the record, evaluates the working position and returns the score
// from the side to move's view.
using Evaluator = std::int32_t (*)(ScoreRecord& record);

// The current evaluator, chosen from the game-knowledge level; never null.
extern Evaluator evaluator;

// Level 0: material and placement (pieceSquareScore) with the endgame verdict.
std::int32_t evaluateMaterial(ScoreRecord& record);
// The same with another endgame selector than selectEndgameEvaluator.
std::int32_t evaluateMaterialWith(ScoreRecord& record, EndgameSelector select);

// What the endgame knowledge makes of the material term.
struct EndgameBlend {
  bool isFinal;    // `score` is the whole evaluation
  bool addsScore;  // the material term was scaled and `score` comes on top
  std::int32_t score;         // the verdict's score, side to move's view
  std::int32_t materialTerm;  // red's view: pieceSquareScore, scaled or whole
};

// Divisors of the material term under EG_MATERIAL_CUT.
constexpr int kMaterialCutFull = 5;      // evaluateFull, evaluateLight
constexpr int kMaterialCutMaterial = 4;  // evaluateMaterial

// Asks `select` only when a side is down to 2 major pieces, calls the
// evaluator it gives, and scales the material term by the verdict's kind.
EndgameBlend blendEndgame(int cutDivisor, EndgameSelector select = selectEndgameEvaluator);

// Red's pieceSquareTable entries on their squares minus black's; a captured
// piece counts nothing. The caller stores it in pieceSquareScore.
std::int32_t computePieceSquareScore();

}  // namespace cc
