#include "cc_engine/evaluation/endgame_setters.h"

#include "cc_engine/evaluation/contempt.h"
#include "cc_engine/position/board.h"

namespace cc {
namespace {

template <Side S>
std::int32_t contemptOf() {
  if constexpr (S == Red) return contemptRed;
  else return contemptBlack;
}

// pieceSquareScore / 8 from S's view.
template <Side S>
std::int32_t eighthFor() {
  const std::int32_t q = pieceSquareScore / 8;
  if constexpr (S == Black) return -q;  // black: pieceSquareScore counts for red
  else return q;
}

// A verdict worth `score` to S: as it is when S is to move (kind 2), negated
// when the other side is (kind 4).
template <Side S>
void state(EndgameResult& result, std::int32_t score) {
  if (sideToMove == S) {
    result.score = score;
    result.kind = EG_FINAL;
  } else {
    result.score = -score;
    result.kind = EG_FINAL_OTHER;
  }
}

}  // namespace

void setDrawishResult(EndgameResult& result, std::int32_t divisor) {
  const std::int32_t q = pieceSquareScore / divisor;
  result.score = sideToMove == Red ? q + contemptRed : contemptBlack - q;
  result.kind = EG_DRAWISH;
}

void setDrawishResultSixth(EndgameResult& result) { setDrawishResult(result, 6); }

void evalDefendersOnly(EndgameResult& result) { setDrawishResult(result, 16); }

// The contempt is not negated with the rest of a draw verdict when the other
// side is to move: it is added as it is.
template <Side S>
void setDrawFor(EndgameResult& result) {
  state<S>(result, eighthFor<S>());
  result.score += contemptOf<S>();
}

template <Side S>
void setDrawForPlus(EndgameResult& result, std::int32_t value) {
  state<S>(result, value);
  result.score += contemptOf<S>();
}

template <Side S>
void setWinFor(EndgameResult& result, std::int32_t value) {
  state<S>(result, value + eighthFor<S>());
}

template void setDrawFor<Red>(EndgameResult&);
template void setDrawFor<Black>(EndgameResult&);
template void setDrawForPlus<Red>(EndgameResult&, std::int32_t);
template void setDrawForPlus<Black>(EndgameResult&, std::int32_t);
template void setWinFor<Red>(EndgameResult&, std::int32_t);
template void setWinFor<Black>(EndgameResult&, std::int32_t);

}  // namespace cc
