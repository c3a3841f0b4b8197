// WXF, AXF and CCF game texts and the web pages that carry them arrive from
// anywhere, in any code page. Whatever a text holds, the game that results
// stands on a sound position; a game read whole is saved as WXF and read
// back with the same moves.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/records/text_games/wxf_game.h"
#include "fuzz/fuzz_setup.h"
#include "fuzz/scratch_folder.h"

using namespace cc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUpEngineOnce();
  // No new game per input: the reader starts one itself for a file it
  // takes, and one file after another is how the program meets them.
  static const std::filesystem::path folder = fuzz::scratchFolder("text-game");
  static const std::filesystem::path file = folder / "game.wxf";
  static const std::filesystem::path written = folder / "written.wxf";
  fuzz::writeNewFile(file, data, size);

  const TextReadResult result = readTextGame(file, 0);
  if (!checkBoard()) fuzz::fail("the board check fails after a text game");
  if (result != TextReadOk) return 0;
  if (!checkFenBoard()) fuzz::fail("a text game read whole stands on an unsound position");

  const std::int32_t length = gameLength;
  Move moves[kPlyRecordCapacity];
  for (int i = 0; i < length; ++i) moves[i] = gameRecord[i].move;
  if (writeWxfGame(written, gameHeader, 0) != 0) return 0;
  if (readTextGame(written, 0) != TextReadOk) fuzz::fail("a written WXF game does not read back");
  if (gameLength != length) fuzz::fail("a written WXF game reads back with another length");
  for (int i = 0; i < length; ++i)
    if (gameRecord[i].move != moves[i]) fuzz::fail("a written WXF game reads back with other moves");
  return 0;
}
