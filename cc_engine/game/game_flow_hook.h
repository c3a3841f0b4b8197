// What think needs of the game around it. The step that turns a search's
// result into a game move reaches think through this door, which the game flow
// installs (and headless play, and tests, their own). With nothing installed,
// think only searches and leaves its answer in bestMove.
#pragma once

#include <cstdint>

#include "cc_engine/position/types.h"
#include "cc_engine/search/search_values.h"

namespace cc {

class GameFlow {
 public:
  virtual ~GameFlow() = default;
  // `move` is a book move the side to move may play: it becomes the
  // engine's game move.
  virtual void playBookMove(Move move) = 0;
  // The search that ended in `state` has unwound: its move is played,
  // recorded or dropped as stopReason asks. May ask for the next search by
  // calling think, which runs once this step has returned.
  virtual void finishSearch(ProgramState state, std::uint32_t learningAllowed) = 0;
  // The program closes while a search of `state` runs: the game as the user
  // sees it is written to the autosave.
  virtual void saveBeforeExit(ProgramState state) = 0;
};

// Not owned; null puts back the bare search.
void installGameFlow(GameFlow* flow);
GameFlow* installedGameFlow();

}  // namespace cc
