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

void mirrorPieceSquares(std::uint8_t squares[32]) {
  for (PieceIndex p = 1; p < kPieceSlots; ++p)
    squares[p - 1] =
        static_cast<std::uint8_t>(isPlayingSquare(posPiece[p]) ? mirrorSquare[posPiece[p]] : 0);
}

std::uint64_t bookKey(const std::uint8_t squares[32]) {
  std::uint64_t key = 0;
  for (int i = 0; i < 32; ++i) {
    // The squares come from book files.
    if (!isPlayingSquare(squares[i])) continue;
    key ^= zobristHash[pieceKind[i + 1]][squares[i]];
  }
  return key;
}

}  // namespace cc
