#include "cc_engine/evaluation/light_evaluation.h"

#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/full_evaluation.h"
#include "cc_engine/evaluation/full_evaluation_state.h"
#include "cc_engine/evaluation/material_patterns.h"
#include "cc_engine/evaluation/material_terms.h"
#include "cc_engine/evaluation/palace_attack_hook.h"

namespace cc {

namespace {

// Pawns count for more once the enemy has no chariot left to stop them. This
// credit comes before the endgame knowledge, so it stays in the record even
// when a verdict ends the evaluation.
template <Side S>
void pawnsAgainstNoChariot(FullEvalState& e) {
  if (e.mat<opponent(S)>().chariots == 0) e.sum<S>() += 25 * e.mat<S>().pawns;
}

std::int32_t finalTotal(const FullEvalState& e) {
  const ScoreRecord& r = e.record;
  return sideToMove == Black ? r.blackSum - r.redSum - e.material
                             : r.redSum - r.blackSum + e.material;
}

}  // namespace

std::int32_t evaluateLightWith(ScoreRecord& record, EndgameSelector select) {
  record = ScoreRecord{};
  FullEvalState e(record);
  e.terms = TermSet::Light;
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  // The material terms only tell the endgame (0) from the rest.
  e.phase = r.majors <= 3 || b.majors <= 3 ? 0 : 1;
  if (e.phase == 0) {
    pawnsAgainstNoChariot<Red>(e);
    pawnsAgainstNoChariot<Black>(e);
  }
  const EndgameBlend blend = blendEndgame(kMaterialCutFull, select);
  if (blend.isFinal) return blend.score;
  e.material = blend.materialTerm;
  if (blend.addsScore) (sideToMove == Red ? record.redSum : record.blackSum) += blend.score;

  countZonePawnsAndPosts(record);
  addZonePawnBonus(e);
  e.phaseValue[Red] = record.redPawnsInZone + r.pawns / 2 + r.weight;
  e.phaseValue[Black] = record.blackPawnsInZone + b.pawns / 2 + b.weight;

  const bool bothArmed = r.majors >= 4 && b.majors >= 4 && (r.majors >= 5 || b.majors >= 5);
  if (!bothArmed) {
    const FullEvalNext next = evalReducedMaterial(e);
    if (next == FullEvalNext::DrawishExit) return drawishExitValue(record);
    if (next == FullEvalNext::Finish) return record.total = finalTotal(e);
  }
  evalMaterialBalance(e);
  evalChariotScreens(e);
  const FullEvalNext patterns = evalMaterialPatterns(e);
  if (patterns == FullEvalNext::Finish) return record.total = finalTotal(e);
  // A holding fortress goes straight to the kings.
  if (patterns != FullEvalNext::ClosingTerms) evalDiscoveredCheckHorses(e);

  // The red king's palace first; the full evaluation starts with the black
  // king's.
  evalPalaceAttack(Red, record);
  evalPalaceAttack(Black, record);
  return record.total = finalTotal(e);
}

std::int32_t evaluateLight(ScoreRecord& record) {
  return evaluateLightWith(record, selectEndgameEvaluator);
}

}  // namespace cc
