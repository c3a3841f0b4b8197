/*
 * Adds 75 to a side's sum for each of its horses whose leg square toward the enemy king, looked up
 * in horseLeg, holds that side's own chariot: moving the chariot off can then uncover a check.
 */
#include "cc_engine/evaluation/material_patterns.h"
#include "cc_engine/evaluation/side_pieces.h"
#include "cc_engine/position/tables/route_tables.h"

namespace cc {

void evalDiscoveredCheckHorses(FullEvalState& e) {
  const auto horses = [&e]<Side S>() {
    const Square king = kingSquareOf<opponent(S)>();
    for (PieceIndex h = pieceOf<S>(piece::RedHorse1); h <= pieceOf<S>(piece::RedHorse2); ++h) {
      const Square at = posPiece[h];
      if (at == 0) continue;
      const Square leg = horseLeg[pairIndex(at, king)];
      if (leg != 0 && boardPiece[leg] == kind::RedChariot + kindBase(S)) e.sum<S>() += 75;
    }
  };
  horses.template operator()<Red>();
  horses.template operator()<Black>();
}

}  // namespace cc
