/*
 * Mirrors the working position's piece squares and hashes such a list into a book key; the side to
 * move does not enter the key.
 */
#include "cc_engine/position/book_key.h"

#include "cc_engine/position/board.h"
#include "cc_engine/position/keys/zobrist.h"

namespace cc {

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
    // XOR by kind makes two horses of one side interchangeable.
    key ^= zobristHash[pieceKind[i + 1]][squares[i]];
  }
  return key;
}

}  // namespace cc
