#include "cc_engine/position/computed_keys.h"

#include "cc_engine/position/board.h"

namespace cc {

// These run after set-ups from files and the clipboard: a square that is no
// playing square counts as off the board rather than indexing past a table (in
// a sound position every square is a playing one, so nothing changes there).

void computePositionKey() {
  PositionKey key{};
  for (PieceIndex p = 1; p < kPieceSlots; ++p)
    if (isPlayingSquare(posPiece[p])) key.toggle(pieceKind[p], posPiece[p]);
  positionKey = key;
}

void computeMirroredKey(std::uint64_t& hash, std::uint64_t& lock) {
  hash = lock = 0;
  for (PieceIndex p = 1; p < kPieceSlots; ++p) {
    const Square s = posPiece[p];
    if (!isPlayingSquare(s)) continue;
    hash ^= zobristHash[pieceKind[p]][mirrorSquare[s]];
    lock ^= zobristLock[pieceKind[p]][mirrorSquare[s]];
  }
}

}  // namespace cc
