/*
 * Tells whether a move just made on the board creates a threat, by rules that differ for pawns,
 * chariots and horses; other pieces give 0. The side of the moved piece picks the template
 * instance, which fixes the pawn direction and the enemy palace and king at compile time.
 */
#include "cc_engine/position/tables/pattern_grids.h"
#include "cc_engine/position/tables/piece_square_table.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/horse_check_squares.h"
#include "cc_engine/search/tree_search.h"

namespace cc {

namespace {

template <Side S>
int isThreatOf(PieceIndex mover, Square from, Square to) {
  constexpr Side O = opponent(S);
  switch (pieceType[mover]) {
    case ptype::Pawn: {
      // Red pawns climb toward low nibbles, black pawns toward high ones.
      constexpr int forward = S == Red ? -1 : 1;
      if constexpr (S == Red) {
        // A marked square is not enough: the pawn must also stand on a higher table value than on
        // its start square.
        if (dangerous_Red_Pawns1[to] != 0 &&
            pieceSquareTable[mover][to] > pieceSquareTable[mover][startSquare[mover]])
          return 1;
        // Only the step over the middle counts, such as 0x37 to 0x36; a sideways 0x36 to 0x46 does
        // not.
        if ((from & 15) == 7 && (to & 15) == 6) return 1;
      } else {
        if (dangerous_Black_Pawns[to] != 0 &&
            pieceSquareTable[mover][to] > pieceSquareTable[mover][startSquare[mover]])
          return 1;
        if ((from & 15) == 6 && (to & 15) == 7) return 1;
      }
      const PieceIndex ahead = board[to + forward];
      return ahead != 0 && pieceSide[ahead] == static_cast<int>(O) && pieceType[ahead] != ptype::Pawn;
    }
    case ptype::Chariot:
      return palaceOf<O>()[to] != 0;
    case ptype::Horse: {
      std::int32_t squares[2];
      horseCheckSquares(mover, squares, posPiece[pieceOf<O>(piece::RedKing)]);
      return squares[0] != 0 || squares[1] != 0;
    }
    default:
      return 0;
  }
}

}  // namespace

int isThreatMove(Move move) {
  const Square to = moveTo(move);
  // The mover is read from the destination, so the move must already be made.
  const PieceIndex mover = board[to];
  if (mover == 0) return 0;
  return pieceSide[mover] == Red ? isThreatOf<Red>(mover, moveFrom(move), to)
                                 : isThreatOf<Black>(mover, moveFrom(move), to);
}

}  // namespace cc
