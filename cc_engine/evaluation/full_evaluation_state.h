// What the steps of the full evaluation share during one call: the record
// under way, the material term, the phase and phase values, the winning flags
// and each side's material. Terms written once for both sides read and write
// through the side-indexed accessors. The light evaluation runs the same
// material terms through this state.
#pragma once

#include <cstdint>

#include "cc_engine/evaluation/material_counts.h"
#include "cc_engine/evaluation/pawn_counters.h"
#include "cc_engine/position/score_record.h"
#include "cc_engine/evaluation/threat_award.h"

namespace cc {

// Where the evaluation goes after a group of terms.
enum class FullEvalNext {
  Continue,
  Finish,        // straight to the total, skipping every later term
  DrawishExit,   // neither side can win: the drawish value is the evaluation
  ClosingTerms,  // skip the rest of the patterns and go on with the closing terms
};

// Which evaluator runs the material terms. The light one counts the pawns
// still to come its own way: a count that held-back pawns drive below zero is
// no pawn at all, and a back-rank fortress looks at the pawns' ranks alone.
enum class TermSet { Full, Light };

struct FullEvalState {
  explicit FullEvalState(ScoreRecord& r) : record(r) {}

  ScoreRecord& record;
  std::int32_t material = 0;  // M, red's view
  int phase = 0;              // 2 middle game with pawns, 1 middle game, 0 endgame
  std::int32_t phaseValue[2] = {};
  int winning[2] = {1, 1};
  TermSet terms = TermSet::Full;
  SideMaterial side[2] = {materialOf<Red>(), materialOf<Black>()};

  template <Side S>
  std::int32_t& sum() {
    return sumOf<S>(record);
  }
  template <Side S>
  const SideMaterial& mat() const {
    return side[S];
  }
  template <Side S>
  int pawnsInZone() const {
    if constexpr (S == Red) return record.redPawnsInZone;
    else return record.blackPawnsInZone;
  }
  template <Side S>
  int horsesOnPost() const {
    if constexpr (S == Red) return record.redKnightsOnPost;
    else return record.blackKnightsOnPost;
  }

  // Whether S has pawns above pawn rank n by the pawn count that discounts
  // held-back pawns; that count can drop below zero.
  template <Side S>
  bool hasPawnsAbove(int n) const {
    const int count = countPawnsAbove<S>(n);
    return terms == TermSet::Light ? count > 0 : count != 0;
  }

  // Finishing by a factor num/den: M and both sums each become num*x/den.
  FullEvalNext finish(int num, int den) {
    material = num * material / den;
    record.redSum = num * record.redSum / den;
    record.blackSum = num * record.blackSum / den;
    return FullEvalNext::Finish;
  }
};

}  // namespace cc
