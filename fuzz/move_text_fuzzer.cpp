// Single move texts: WXF letters, the same in Chinese (GBK) and MXQ
// coordinates, as game files and pasted lines carry them. The first byte
// picks a position with twins on a file, so the position marks are reached;
// the rest is the text. A move that passes the callers' checks moves a piece
// of the side to move.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/fen/fen_read.h"
#include "cc_engine/records/notation/move_text_parse.h"
#include "fuzz/fuzz_setup.h"

using namespace cc;

namespace {

constexpr const char* kPositions[] = {
    "rheakaehr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RHEAKAEHR w",
    // Five red pawns, two chariots and two horses sharing files.
    "5k3/9/4P4/4P4/2R1P4/2R1P4/4P4/9/4H4/3K1H3 w",
    // The same for black.
    "3k1h3/4h4/9/4p4/2r1p4/2r1p4/4p4/4p4/9/5K3 b",
    // Two files of two pawns each.
    "4k4/9/9/2P1P4/2P1P4/9/9/9/9/4K4 w",
};

void checkMove(Move move) {
  if (move == 0 || move == kMalformedMoveText || !isPlayingMove(move)) return;
  if (!validateUserMove(move, sideToMove, board)) return;
  if (static_cast<std::uint32_t>(pieceSide[board[moveFrom(move)]]) != sideToMove)
    fuzz::fail("an accepted move text moves no piece of the side to move");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::setUpEngineOnce();
  if (size == 0) return 0;
  readFen(kPositions[data[0] % std::size(kPositions)], 0);
  if (!checkFenBoard()) fuzz::fail("a fixed position is unsound");
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  checkMove(parseWxfMove(text));
  checkMove(parseWxfMove(chineseMoveToAscii(text)));
  checkMove(parseMxqMove(text));
  return 0;
}
