#include "fuzz/fuzz_setup.h"

#include <cstdio>
#include <cstdlib>

#include "cc_engine/position/keys/position_key.h"
#include "cc_engine/records/game_walk/new_game.h"

namespace cc::fuzz {

void setUpEngineOnce() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  initZobrist();
  // Not a full new game: that also sizes the hash tables from the machine's
  // memory, which no reader touches and which would slow every start.
  newGame(0);
}

void fail(const char* what) {
  std::fprintf(stderr, "fuzz: %s\n", what);
  std::abort();
}

}  // namespace cc::fuzz
