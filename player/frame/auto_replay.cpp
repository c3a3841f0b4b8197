#include "player/frame/auto_replay.h"

namespace zm {

ReplayTick advanceAutoReplay(AutoReplay& replay, int delay, bool engineIdle, bool pieceHeld,
                             bool storedMoveLeft) {
  if (!replay.running || !engineIdle || pieceHeld) return ReplayTick::Wait;
  ++replay.counter;
  if (replay.counter < delay) return ReplayTick::Wait;
  if (!storedMoveLeft) {
    // The counter is left as it stood; starting again resets it.
    replay.running = false;
    return ReplayTick::Ended;
  }
  replay.counter = 0;
  return ReplayTick::ReplayMove;
}

}  // namespace zm
