/*
 * Fills the scene from the engine's global game and search views and works out which moves are
 * shown on it. The arrow list has a fixed order and length for each kind of search, which the
 * comparison of old and new arrows relies on.
 */
#include "player/board/board_scene.h"

#include <algorithm>

#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/ply_record.h"

namespace zm {

// Squares off the board and stored values outside 1 to 32 both read as 0, no piece.
int BoardScene::pieceAt(int file, int rank) const {
  if (file < 0 || file > 8 || rank < 0 || rank > 9) return 0;
  const int piece = board[static_cast<std::size_t>(cc::squareAt(file, rank))];
  return piece >= 1 && piece <= 32 ? piece : 0;
}

cc::Move lastShownMove(int gamePly, bool predictedMoveOnTop) {
  // At ply 10 the last move is record 9, or record 8 with a predicted move on top. An index
  // outside the records, as at ply 0, gives no move.
  const int index = gamePly - (predictedMoveOnTop ? 2 : 1);
  if (index < 0 || index >= cc::kPlyRecordCapacity) return 0;
  return cc::gameView().record[index].move;
}

std::vector<ShownArrow> computedMoveArrows(cc::ProgramState programState, cc::Move ponderMove,
                                           cc::Move bestMove, cc::Move expectedReply) {
  if (programState == cc::StatePonder) {
    if (ponderMove == 0) return {};
    return {{ponderMove, ArrowKind::PonderMove},
            {bestMove, ArrowKind::BestWhilePondering},
            {expectedReply, ArrowKind::ExpectedReply}};
  }
  if (programState == cc::StateComputerMove || programState == cc::StateGameAnalysis ||
      programState == cc::StatePermanentAnalysis) {
    // Moves still unknown stay in the list as 0, so its length does not change during a search.
    return {{bestMove, ArrowKind::BestWhileThinking}, {expectedReply, ArrowKind::ExpectedReply}};
  }
  return {};
}

bool computedMovesChanged(const std::vector<ShownArrow>& next, const std::vector<ShownArrow>& shown) {
  if (next.size() != shown.size()) return true;
  // The ponder arrow, when there is one, stands first, so the front entry tells the kind of
  // search.
  const bool pondering = !next.empty() && next.front().kind == ArrowKind::PonderMove;
  for (std::size_t i = 0; i < next.size(); ++i) {
    if (pondering && next[i].kind == ArrowKind::ExpectedReply) continue;
    if (next[i] != shown[i]) return true;
  }
  return false;
}

void readGameIntoScene(BoardScene& scene) {
  // The engine's whole square table is copied unchecked, so the scene's board must be at least as
  // long.
  std::copy(std::cbegin(cc::gameView().board), std::cend(cc::gameView().board), scene.board.begin());
  scene.sideToMove = cc::gameView().sideToMove;
  scene.gamePly = cc::gameView().ply;
  scene.pondering = cc::searchView().state == cc::StatePonder;
  // A ponder search that has been stopped keeps its state while it unwinds
  // and refreshes the board: by then the predicted move has left the game,
  // and a take-back or the user's other move may have changed it.
  scene.lastMove = lastShownMove(cc::gameView().ply, scene.pondering && cc::gameView().ply > cc::gameView().length);
}

}  // namespace zm
