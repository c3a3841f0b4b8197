#include "cc_engine/evaluation/evaluator.h"

#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/position/board.h"

namespace cc {

// The full evaluation until the set-up or the game-knowledge setting chooses.
Evaluator evaluator = evaluateFull;

EndgameBlend blendEndgame(int cutDivisor, EndgameSelector select) {
  EndgameBlend blend{false, false, 0, pieceSquareScore};
  if (majorCount[Red] > 2 && majorCount[Black] > 2) return blend;
  const EndgameEvaluator endgame = select();
  if (endgame == nullptr) return blend;
  EndgameResult result{0, 0};
  endgame(result);
  if (isFinalVerdict(result.kind)) {
    blend.isFinal = true;
    blend.score = result.score;
  } else if (result.kind == EG_MATERIAL_HALF || result.kind == EG_MATERIAL_CUT) {
    blend.addsScore = true;
    blend.score = result.score;
    // C++ division truncates toward zero, as the evaluation's arithmetic wants.
    blend.materialTerm = pieceSquareScore / (result.kind == EG_MATERIAL_HALF ? 2 : cutDivisor);
  }
  return blend;
}

std::int32_t evaluateMaterialWith(ScoreRecord& record, EndgameSelector select) {
  record = ScoreRecord{};
  const EndgameBlend blend = blendEndgame(kMaterialCutMaterial, select);
  // A verdict leaves the record cleared: the callers take the returned value.
  if (blend.isFinal) return blend.score;
  if (blend.addsScore)
    return sideToMove == Red ? blend.score + blend.materialTerm : blend.score - blend.materialTerm;
  record.total = sideToMove == Red ? pieceSquareScore : -pieceSquareScore;
  return record.total;
}

std::int32_t evaluateMaterial(ScoreRecord& record) {
  return evaluateMaterialWith(record, selectEndgameEvaluator);
}

}  // namespace cc
