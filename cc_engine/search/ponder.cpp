#include "cc_engine/search/ponder.h"

#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/position/make_move.h"
#include "cc_engine/search/book_choice.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/position/keys/search_state.h"
#include "cc_engine/search/node_rules.h"
#include "cc_engine/search/principal_variation.h"
#include "cc_engine/search/root_search.h"

namespace cc {

Move choosePonderMove() {
  const Move reply = bestReply;
  if (reply == 0 || reply == kNoMoveChosen) return 0;
  // The line is the search's, but the position may have changed since: the
  // reply must still fit before makeMove may be handed it.
  if (!isMovePseudoLegal(reply) || !makeMove(reply, checkerOfSideToMove())) return reply;
  const bool known = booksAnswer();
  unmakeMove();
  return known ? 0 : reply;
}

void ponderHit() {
  if (searchControl.programState != StatePonder || ponderMove == 0) return;
  const Square from = moveFrom(ponderMove), to = moveTo(ponderMove);
  gameBoard[to] = gameBoard[from];
  gameBoard[from] = 0;
  gameSideToMove ^= 1;
  searchControl.programState = StateComputerMove;
  gameClock.switchSide(static_cast<int>(gameSideToMove));
  // Periods budget the whole move from the clock; the others from the time
  // per move, which pondering had lifted.
  if (searchSettings.timeControlMode != MovesPerPeriod) moveTimeLimit = searchSettings.msPerMove;
  // The lines now start from the game position itself, the same root.
  keepLineStart();
}

}  // namespace cc
