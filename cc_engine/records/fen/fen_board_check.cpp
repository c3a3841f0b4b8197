#include "cc_engine/engine_host.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/fen/fen.h"

namespace cc {

// A text can leave out a king or put one anywhere; the engine assumes both
// kings stand in their palaces, so such a position must never reach it.
int checkFenBoard() {
  if (!checkBoard()) return 0;
  const Square red = posPiece[piece::RedKing], black = posPiece[piece::BlackKing];
  if (!isPlayingSquare(red) || !redPalace[red] || !isPlayingSquare(black) ||
      !blackPalace[black]) {
    appendLogLine("Bad board setup\r\n");
    return 0;
  }
  return 1;
}

}  // namespace cc
