// Is a square one orthogonal step from a king, inside that king's palace?
#pragma once

#include "cc_engine/position/board.h"

namespace cc {

template <Side S>
int isNextToKing(Square sq) {
  if (!isPlayingSquare(sq)) return 0;
  bool inPalace;
  if constexpr (S == Black) inPalace = blackPalace[sq];  // black's palace at ranks 7..9
  else inPalace = redPalace[sq];
  if (!inPalace) return 0;
  const int d = sq - posPiece[pieceBase(S) + piece::RedKing];
  return d == 1 || d == -1 || d == 16 || d == -16;
}

inline int isNextToRedKing(Square sq) { return isNextToKing<Red>(sq); }
inline int isNextToBlackKing(Square sq) { return isNextToKing<Black>(sq); }

}  // namespace cc
