// Position texts come from the clipboard, the command line and game files, so
// the reader must survive any bytes: it must never place a piece off the board,
// and a position that passes the board check must be one the engine can play on.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "fuzz/fuzz_setup.h"

using namespace cc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUpEngineOnce();
  // The reader takes a C string; a zero byte inside ends the text there, as it
  // would for the program.
  const std::string text(reinterpret_cast<const char*>(data), size);
  // No new game per input: the reader replaces the whole position anyway, and
  // the game's set-up would cost most of each run.
  readFen(text.c_str(), 0);
  if (!checkFenBoard()) return 0;

  // An accepted position written out and read again gives the same kinds on
  // the same squares and the same side to move.
  std::int8_t kinds[kSquareTableSize];
  for (int s = 0; s < kSquareTableSize; ++s) kinds[s] = static_cast<std::int8_t>(pieceKind[board[s]]);
  const std::uint32_t side = sideToMove;
  char written[kFenTextSize];
  writeFen(board, written, 0, FenLetters);
  readFen(written, 0);
  if (!checkFenBoard()) fuzz::fail("a written position does not read back as fit");
  for (int s = 0; s < kSquareTableSize; ++s)
    if (pieceKind[board[s]] != kinds[s]) fuzz::fail("a written position reads back with other pieces");
  if (sideToMove != side) fuzz::fail("a written position reads back with the other side to move");

  // The engine's first question of any position it is handed.
  hasLegalMove();
  return 0;
}
