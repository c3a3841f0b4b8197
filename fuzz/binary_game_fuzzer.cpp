// Binary game files come from anywhere and the autosave is read at every
// start: a file is either refused whole, leaving the game in progress, or it
// becomes a game on a sound position that is saved and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/binary_game.h"
#include "cc_engine/records/fen.h"
#include "fuzz/fuzz_setup.h"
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
  if (!checkFenBoard()) fuzz::fail("an accepted file stands on an unsound position");

  // Written and read again, the game is the same.
  const BinaryGame saved = captureCurrentGame(gameHeader);
  const std::vector<std::uint8_t> bytes = encodeBinaryGame(saved, kNewestBinaryVersion);
  BinaryGame again;
  if (decodeBinaryGame(bytes, again) != DecodeResult::Ok) fuzz::fail("a written game does not read back");
  if (again.moves.size() != saved.moves.size() || again.currentPly != saved.currentPly ||
      again.startSide != saved.startSide || again.hasBoard != saved.hasBoard ||
      std::memcmp(again.board, saved.board, sizeof saved.board) != 0)
    fuzz::fail("a written game reads back as another game");
  for (std::size_t i = 0; i < saved.moves.size(); ++i)
    if (again.moves[i].move != saved.moves[i].move) fuzz::fail("a written game reads back with other moves");
  return 0;
}
