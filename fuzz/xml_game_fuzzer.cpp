// XML games arrive from anywhere; the parser and the move walk meet whatever
// a file holds. The game that results stands on a sound position, and a game
// taken is saved and read back as the same game.
#include <cstddef>
#include <cstdint>

#include "cc_engine/position/legality.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/open_game_file.h"
#include "fuzz/fuzz_setup.h"
#include "fuzz/game_round_trip.h"
#include "fuzz/scratch_folder.h"

using namespace cc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUpEngineOnce();
  // Through the program's own door for game files, which picks the reader
  // by the extension. No new game per input: the reader starts one itself
  // for a file it takes, and one file after another is how the program
  // meets them.
  static const std::filesystem::path file = fuzz::scratchFolder("xml-game") / "game.xml";
  fuzz::writeNewFile(file, data, size);

  const OpenGameResult result = openGameFile(file, 0);
  if (!checkBoard()) fuzz::fail("the board check fails after an XML game");
  if (result != OpenGameLoaded) return 0;
  if (!checkFenBoard()) fuzz::fail("an XML game is taken on an unsound position");
  fuzz::expectBinaryRoundTrip();
  return 0;
}
