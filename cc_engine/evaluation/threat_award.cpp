/*
 * Credits a threat to side S, choosing the bonus from that side's flag before setting it, so
 * repeats add only 350.
 */
#include "cc_engine/evaluation/threat_award.h"

#include "cc_engine/position/board.h"

namespace cc {

template <Side S>
void awardThreat(ScoreRecord& r, Move move) {
  std::uint8_t& flag = threatFlagOf<S>(r);
  sumOf<S>(r) += (flag == 0 && sideToMove == S) ? 3500 : 350;
  flag = 1;
  if (move != 0) threatMoveOf<S>(r) = move;
}

template void awardThreat<Red>(ScoreRecord&, Move);
template void awardThreat<Black>(ScoreRecord&, Move);

}  // namespace cc
