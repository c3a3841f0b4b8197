// Binary game files come from anywhere and the autosave is read at every
// start: a file is either refused whole, leaving the game in progress, or it
// becomes a game on a sound position that is saved and read back unchanged.
#include <cstddef>
#include <cstdint>

#include "cc_engine/position/legality.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/fen/fen.h"
#include "fuzz/fuzz_setup.h"
#include "fuzz/game_round_trip.h"
#include "fuzz/scratch_folder.h"

using namespace cc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUpEngineOnce();
  // No new game per input: the reader starts one itself for a file it
  // takes, and one file after another is how the program meets them.
  static const std::filesystem::path file = fuzz::scratchFolder("binary-game") / "game.egf";
  fuzz::writeNewFile(file, data, size);

  if (readBinaryGame(file, 0) != 0) {
    if (!checkFenBoard()) fuzz::fail("a refused file leaves an unsound game behind");
    return 0;
  }
  if (!checkFenBoard()) fuzz::fail("an accepted file is taken on an unsound position");

  fuzz::expectBinaryRoundTrip();
  return 0;
}
