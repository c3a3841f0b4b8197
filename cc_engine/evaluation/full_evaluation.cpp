#include "cc_engine/evaluation/full_evaluation.h"

#include "cc_engine/evaluation/cannon_terms/cannon_terms.h"
#include "cc_engine/evaluation/chariot_horse_terms.h"
#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/evaluation/evaluator.h"
#include "cc_engine/evaluation/full_evaluation_state.h"
#include "cc_engine/evaluation/king_guard_terms.h"
#include "cc_engine/evaluation/material_patterns.h"
#include "cc_engine/evaluation/material_terms.h"
#include "cc_engine/evaluation/palace/palace_table.h"
#include "cc_engine/evaluation/palace_attack_hook.h"
#include "cc_engine/evaluation/pawn_side.h"
#include "cc_engine/position/tables/pattern_grids.h"

namespace cc {

// The palace table looks each king's evaluator up by its square.
PalaceAttackEvaluator palaceAttackOn[2] = {
    [](ScoreRecord& record) { evalAttackOnRedKing(record); },
    [](ScoreRecord& record) { evalAttackOnBlackKing(record); },
};

namespace {

int gamePhase(const SideMaterial& r, const SideMaterial& b) {
  if (r.majors >= 4 && b.majors >= 4) return r.pawns >= 3 && b.pawns >= 3 ? 2 : 1;
  return 0;
}

template <Side S>
std::uint8_t pawnsInZoneCount() {
  if (!hasPawns<S>()) return 0;
  return static_cast<std::uint8_t>(countPawns<S>([](Square sq) {
    if constexpr (S == Red) return redPawnZone[sq] != 0;
    else return blackPawnZone[sq] != 0;
  }));
}

template <Side S>
std::uint8_t horsesOnPostCount() {
  int n = 0;
  for (PieceIndex h = pieceOf<S>(piece::RedHorse1); h <= pieceOf<S>(piece::RedHorse2); ++h) {
    const Square at = posPiece[h];
    if constexpr (S == Red) n += at != 0 && redKnightPost[at] != 0;
    else n += at != 0 && blackKnightPost[at] != 0;
  }
  return static_cast<std::uint8_t>(n);
}

// Steps 9 to 17: everything after the material terms up to the total.
// Returns at the first finish.
void knowledgeTerms(FullEvalState& e) {
  evalChariotScreens(e);
  const FullEvalNext patterns = evalMaterialPatterns(e);
  if (patterns == FullEvalNext::Finish) return;
  if (patterns != FullEvalNext::ClosingTerms) evalDiscoveredCheckHorses(e);

  evalClosingTerms<Red>(e);

  evalPalaceAttack(Black, e.record);  // red's attack on the black king

  // FIRST-HALF PIECE TERMS: the cannon terms (side squares and central file,
  // back rank and the piece in front of the king), then the chariot, horse
  // and pin terms; then the guard terms and black's closing terms.
  evalCannonTerms<Red>(e);
  evalChariotHorsePinTerms<Red>(e);
  evalKingGuardTerms<Red>(e);
  evalPawnBeforeBareKing<Red>(e);
  evalClosingTerms<Black>(e);

  evalPalaceAttack(Red, e.record);  // black's attack on the red king

  // SECOND-HALF PIECE TERMS: the other colour's copies of the first half's
  // terms (the cannon terms, then the chariot, horse and pin terms), then
  // black's pawn on e2.
  evalCannonTerms<Black>(e);
  evalChariotHorsePinTerms<Black>(e);
  evalKingGuardTerms<Black>(e);
  evalPawnBeforeBareKing<Black>(e);
}

}  // namespace

void countZonePawnsAndPosts(ScoreRecord& record) {
  record.blackPawnsInZone = pawnsInZoneCount<Black>();
  record.redPawnsInZone = pawnsInZoneCount<Red>();
  record.blackKnightsOnPost = horsesOnPostCount<Black>();
  record.redKnightsOnPost = horsesOnPostCount<Red>();
}

std::int32_t drawishExitValue(const ScoreRecord& record) {
  if (sideToMove == Red)
    return (record.redSum - record.blackSum + pieceSquareScore) / 8 + contemptRed;
  return (record.blackSum - record.redSum - pieceSquareScore) / 8 + contemptBlack;
}

std::int32_t evaluateFullWith(ScoreRecord& record, EndgameSelector select) {
  record = ScoreRecord{};
  FullEvalState e(record);
  const SideMaterial &r = e.side[Red], &b = e.side[Black];
  e.phase = gamePhase(r, b);
  const EndgameBlend blend = blendEndgame(kMaterialCutFull, select);
  if (blend.isFinal) return blend.score;  // the record stays cleared
  e.material = blend.materialTerm;
  if (blend.addsScore) (sideToMove == Red ? record.redSum : record.blackSum) += blend.score;

  countZonePawnsAndPosts(record);
  addZonePawnBonus(e);
  e.phaseValue[Red] = record.redPawnsInZone + r.pawns / 2 + r.weight;
  e.phaseValue[Black] = record.blackPawnsInZone + b.pawns / 2 + b.weight;

  bool finished = false;
  const bool bothArmed = r.majors >= 4 && b.majors >= 4 && (r.majors >= 5 || b.majors >= 5);
  if (!bothArmed) {
    const FullEvalNext next = evalReducedMaterial(e);
    if (next == FullEvalNext::DrawishExit) return drawishExitValue(record);
    finished = next == FullEvalNext::Finish;
  }
  if (!finished) {
    evalMaterialBalance(e);
    knowledgeTerms(e);
  }

  record.total = sideToMove == Black ? record.blackSum - record.redSum - e.material
                                     : record.redSum - record.blackSum + e.material;
  return record.total;
}

std::int32_t evaluateFull(ScoreRecord& record) {
  return evaluateFullWith(record, selectEndgameEvaluator);
}

}  // namespace cc
