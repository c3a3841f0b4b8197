#include "cc_engine/search/book_choice.h"

#include "cc_engine/position/legality.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/search/node_rules.h"
#include "cc_engine/search/opening_book.h"

namespace cc {

Move playableBookMove(Move excluded) {
  for (int slot = 0; slot < kBookSlots; ++slot) {
    Move move = 0;
    if (!findBookMove(slot, excluded, move)) continue;
    // A book is a file: its move must fit this position before it is made.
    if (move == 0 || !isMovePseudoLegal(move)) continue;
    if (!makeMove(move, checkerOfSideToMove())) continue;
    unmakeMove();
    return move;
  }
  return 0;
}

bool booksAnswer() {
  for (int slot = 0; slot < kBookSlots; ++slot) {
    Move move = 0;
    if (findBookMove(slot, 0, move)) return true;
  }
  return false;
}

}  // namespace cc
