// The automatic replay of a stored game: once switched on, the frame's
// one-second timer replays one move every `delay` seconds until the stored
// moves run out.
#pragma once

namespace zm {

struct AutoReplay {
  bool running = false;
  int counter = 0;  // seconds counted since the last step

  // Starts counting from now.
  void start() {
    running = true;
    counter = 0;
  }
  void stop() {
    running = false;
    counter = 0;
  }
};

enum class ReplayTick {
  Wait,        // nothing to do this second
  ReplayMove,  // replay the next stored move now
  Ended,       // the stored game is over: replay has switched itself off
};

// One second of the replay. Seconds count only while the engine is idle (a
// replayed move must never move the board under a search) and no piece is in
// the user's hand (the move would be dropped on a board that changed).
ReplayTick advanceAutoReplay(AutoReplay& replay, int delay, bool engineIdle, bool pieceHeld,
                             bool storedMoveLeft);

}  // namespace zm
