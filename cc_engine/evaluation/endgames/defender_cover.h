// What a side left with only its king, guards and pawns still controls, and
// where the attacking side's own king stands, as the rules against such
// defenders ask it. Written for the attacking side S; the defenders are the
// other side.
#pragma once

#include "cc_engine/evaluation/endgames/rule_board.h"
#include "cc_engine/position/advisor_elephant_squares.h"
#include "cc_engine/position/board.h"
#include "cc_engine/position/piece_reach.h"

namespace cc::endgame {

// Whether the defenders cover a square: a pawn one rank nearer their own end
// captures onto it, or beside it once across the river; an advisor on the
// palace centre covers the four corners, any other the centre; an elephant
// steps there over an empty eye. Pieces other than pawns and guards are not
// looked at: the defenders own none.
template <Side S>
bool defendersCover(Square sq) {
  constexpr Side O = opponent(S);
  if (!isPlayingSquare(sq)) return false;
  const int file = fileOf(sq), rank = rankFor<S>(sq);
  auto pawnAt = [](int f, int r) {
    const Square s = squareFor<S>(f, r);
    return s != 0 && boardPiece[s] == ptype::Pawn + kindBase(O);
  };
  if (pawnAt(file, rank + 1)) return true;
  if (rank <= 4 && (pawnAt(file - 1, rank) || pawnAt(file + 1, rank))) return true;
  const Square centre = namedSquare<S>("e8");
  for (PieceIndex a : {pieceOf<O>(piece::RedAdvisor1), pieceOf<O>(piece::RedAdvisor2)}) {
    if (posPiece[a] == 0) continue;
    if (posPiece[a] == centre) {
      if (sq == namedSquare<S>("d9") || sq == namedSquare<S>("f9") || sq == namedSquare<S>("d7") ||
          sq == namedSquare<S>("f7"))
        return true;
    } else if (sq == centre) {
      return true;
    }
  }
  if (!elephantSquares<O>()[sq]) return false;
  return elephantCanReach(pieceOf<O>(piece::RedElephant1), sq) ||
         elephantCanReach(pieceOf<O>(piece::RedElephant2), sq);
}

// S's own king on `file` with a clear way up to rank 2 of it: on rank 2, or
// lower with the squares above it empty.
template <Side S>
bool kingUnderFile(char file) {
  const char r2[] = {file, '2', 0}, r1[] = {file, '1', 0}, r0[] = {file, '0', 0};
  return holds<S>(r2, S, ptype::King) || (holds<S>(r1, S, ptype::King) && isEmpty<S>(r2)) ||
         (holds<S>(r0, S, ptype::King) && isEmpty<S>(r1) && isEmpty<S>(r2));
}

}  // namespace cc::endgame
