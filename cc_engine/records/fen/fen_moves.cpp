/*
 * Takes the working game back to its start, writes that position, replays to the ply it stood at
 * and appends the moves from the game record.
 */
#include "cc_engine/records/fen/fen_moves.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cc_engine/position/board.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/fen/fen.h"
#include "cc_engine/records/game_walk/game_walk.h"

namespace cc {

void gameToFenMoves(std::span<char> out) {
  if (out.empty()) return;
  const int ply = gamePly;
  takeBackAll();
  // Must run while the game is taken back: the side letter comes from sideToMove.
  writeFen(board, out, 0, FenLetters);
  // Replaying rewrites each move's texts and recognises the opening again.
  while (gamePly < ply && replayMove()) {
  }
  if (gamePly == 0) return;

  std::size_t len = std::strlen(out.data());
  auto append = [&](const char* text) {
    const int n = std::snprintf(out.data() + len, out.size() - len, "%s", text);
    // snprintf returns the length it wanted, so len is held at the terminator: with 10 bytes and
    // len 8, " moves" leaves len 9.
    if (n > 0) len = std::min(out.size() - 1, len + static_cast<std::size_t>(n));
  };
  append(" moves");
  for (int i = 0; i < gamePly; ++i) {
    const Move m = gameRecord[i].move;
    const Square from = moveFrom(m), to = moveTo(m);
    char text[8];
    std::snprintf(text, sizeof text, " %c%c%c%c", 'a' + fileOf(from), '0' + rankOf(from),
                  'a' + fileOf(to), '0' + rankOf(to));
    append(text);
  }
}

}  // namespace cc
