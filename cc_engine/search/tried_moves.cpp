#include <cassert>

#include "cc_engine/position/game_record.h"
#include "cc_engine/search/move_pickers.h"

namespace cc {

// The tried list holds distinct pseudo-legal moves of one position, at most
// 119, so it never fills; a full list drops the move rather than overrun.
void addTriedMove(Move move) {
  MovePicker& mp = movePicker[searchPly];
  assert(mp.triedCount < kTriedListCapacity);
  if (mp.triedCount < kTriedListCapacity) mp.tried[mp.triedCount++] = move;
}

int isTriedMove(Move move) {
  const MovePicker& mp = movePicker[searchPly];
  for (int i = 0; i < mp.triedCount; ++i)
    if (mp.tried[i] == move) return 1;
  return 0;
}

}  // namespace cc
