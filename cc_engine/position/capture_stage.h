// The capture stage every staged picker runs: the side to move's captures
// generated into the ply's list, then handed out best first.
#pragma once

#include "cc_engine/position/move_generation.h"
#include "cc_engine/position/move_picker.h"
#include "cc_engine/position/move_selection.h"

namespace cc {

inline void startCaptureStage(MovePicker& mp) {
  generateCaptures();
  mp.deferredCount = 0;
  mp.cursor = 0;
  mp.stage = stage::NextCapture;
}

// The best capture not yet handed out that `passOver` does not refuse (the
// move a picker served before the captures comes out once only); 0 when the
// captures are all out.
template <class PassOver>
inline Move nextCapture(MovePicker& mp, PassOver passOver) {
  while (mp.cursor < mp.moveCount) {
    pickBestCapture(mp);
    const Move m = mp.moves[mp.cursor++].move;
    if (!passOver(m)) return m;
  }
  return 0;
}

}  // namespace cc
