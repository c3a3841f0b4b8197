// Setting and clearing one square's bits in its rank word and its file word.
#pragma once

#include "cc_engine/position/board.h"
#include "cc_engine/position/occupancy.h"

namespace cc {

inline void setOccupancyBits(Square sq) {
  rankOccupancy[rowOf(sq)] |= rankBitOfSquare[sq];
  fileOccupancy[columnOf(sq)] |= fileBitOfSquare[sq];
}

// And-ed out, so clearing an empty square is harmless.
inline void clearOccupancyBits(Square sq) {
  rankOccupancy[rowOf(sq)] &= static_cast<std::uint16_t>(~rankBitOfSquare[sq]);
  fileOccupancy[columnOf(sq)] &= static_cast<std::uint16_t>(~fileBitOfSquare[sq]);
}

// The two kings on one column with nothing between them. A king that is not
// on a playing square (a broken set-up) faces nothing.
inline bool kingsFaceEachOther() {
  const Square red = posPiece[piece::RedKing], black = posPiece[piece::BlackKing];
  if (!isPlayingSquare(red) || !isPlayingSquare(black) || columnOf(red) != columnOf(black))
    return false;
  return (fileOccupancy[columnOf(red)] & fileBetweenMask[pairIndex(red, black)]) == 0;
}

}  // namespace cc
