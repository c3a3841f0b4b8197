#include "cc_engine/search/weak_levels.h"

#include "cc_engine/position/game_record.h"
#include "cc_engine/search/engine_random.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"

namespace cc {

namespace {

// A chance of 1 in k.
bool oneIn(int k) { return engineRandom15() % k == 0; }

// One or two squares along a file or a rank, or onto the square the root
// move listed before it goes to: the moves a beginner's eye sees first.
bool isShortMove(int index) {
  const Move m = rootMoves[index].move;
  switch (static_cast<int>(moveTo(m)) - static_cast<int>(moveFrom(m))) {
    case 1: case -1: case 2: case -2: case 16: case -16: case 32: case -32: return true;
    default: break;
  }
  return index > 0 && moveTo(rootMoves[index - 1].move) == moveTo(m);
}

// The engine's own last move, two plies back, said it was not losing badly:
// only then does it play for chance rather than for its best score.
bool mayPlayForChance() {
  if (gamePly <= 2) return false;
  const PlyRecord& own = gameRecord[gamePly - 2];
  return own.byEngine != 0 && own.score > -300;
}

enum class WeakLevel { Zero, Low };

bool acceptsBetter(WeakLevel level, std::int32_t s, int index) {
  if (level == WeakLevel::Zero)
    return (s > 300 && oneIn(2)) || s < 300 || isShortMove(index);
  return (s > 200 && oneIn(4)) || (s < 500 && engineRandom15() % 2 != 0) || isShortMove(index);
}

void pickWeakMove(WeakLevel level) {
  bestMove = kNoMoveChosen;
  const bool forChance = mayPlayForChance();
  int choice = -1;
  const int count = rootMoveCount < kMaxRootMoves ? rootMoveCount : kMaxRootMoves;
  for (int i = 0; i < count; ++i) {
    const RootMove& e = rootMoves[i];
    if (e.move == 0 || e.score == kUnsearchedScore) continue;
    if (choice < 0) {
      choice = i;
      continue;
    }
    if (e.score <= rootMoves[choice].score) continue;
    if (!forChance || acceptsBetter(level, e.score, i)) choice = i;
  }
  if (choice < 0) {
    lastSearchScore = kUnsearchedScore;
    return;
  }
  bestMove = rootMoves[choice].move;
  lastSearchScore = rootMoves[choice].score;
}

}  // namespace

void chooseWeakMoveLevel0() { pickWeakMove(WeakLevel::Zero); }
// Levels -1 and -2 choose alike; only their names differ.
void chooseWeakMoveLevelMinus1() { pickWeakMove(WeakLevel::Low); }
void chooseWeakMoveLevelMinus2() { pickWeakMove(WeakLevel::Low); }

void chooseWeakMove(std::int32_t level) {
  switch (level) {
    case 0: chooseWeakMoveLevel0(); break;
    case -1: chooseWeakMoveLevelMinus1(); break;
    case -2: chooseWeakMoveLevelMinus2(); break;
    default: break;
  }
}

}  // namespace cc
