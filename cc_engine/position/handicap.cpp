#include "cc_engine/position/handicap.h"

#include <array>

#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"

namespace cc {

namespace {

// The red pieces each handicap kind removes; 0 ends a row.
constexpr std::array<std::array<PieceIndex, 3>, 10> kHandicapPieces = {{
    {},           // none
    {13, 15},     // the g and c pawns
    {6},          // horse b0
    {11},         // cannon h2
    {6, 7},       // both horses
    {10, 7},      // cannon b2 and horse h0
    {8},          // chariot a0
    {9, 6},       // chariot i0 and horse b0
    {10, 9},      // cannon b2 and chariot i0
    {8, 10, 7},   // chariot a0, cannon b2 and horse h0
}};

}  // namespace

void setupHandicap() {
  if (handicap >= kHandicapPieces.size()) return;
  for (const PieceIndex p : kHandicapPieces[handicap]) {
    if (p == 0) break;
    const Square s = posPiece[p];
    if (isPlayingSquare(s) && board[s] == p) board[s] = 0;
    posPiece[p] = 0;
  }
}

}  // namespace cc
