/*
 * Moves the board between the game in progress and a position being composed over it. begin()
 * stores the game, its position and the move input mode; cancel() puts them back, while finish()
 * drops the stored game and starts a new one. Each checks active_ first, so a second begin()
 * cannot overwrite the kept game.
 */
#include "player/setup/setup_session.h"

#include "cc_engine/game/set_up.h"

namespace zm {

void SetupSession::begin(std::uint32_t& moveSelection) {
  if (active_) return;
  kept_.emplace();
  gamePosition_.emplace();
  active_ = true;
  savedMoveSelection_ = moveSelection;
  moveSelection = 1;  // pieces are dragged on and off the board
  cc::beginComposingOverGame();
  afterSetupEdit();
}

void SetupSession::withGameOnBoard(const std::function<void()>& read) const {
  if (gamePosition_)  // kept while composing only
    gamePosition_->withGameOnBoard(read);
  else
    read();
}

void SetupSession::gameReplaced() {
  if (active_) gamePosition_.emplace();
}

void SetupSession::cancel(std::uint32_t& moveSelection) {
  if (!active_) return;
  gamePosition_.reset();
  if (kept_) kept_->restore();
  kept_.reset();
  active_ = false;
  moveSelection = savedMoveSelection_;
}

void SetupSession::keepComposing(std::uint32_t& moveSelection) {
  if (active_) moveSelection = savedMoveSelection_;
}

SetupVerdict SetupSession::finish(cc::Side side, std::uint32_t& moveSelection) {
  if (!active_) return SetupVerdict::BadBoard;
  // Judged before anything is released: a refused position returns with kept_ intact, so cancel()
  // still works.
  const SetupVerdict verdict = judgeSetupPosition(side);
  if (verdict != SetupVerdict::Playable) return verdict;
  active_ = false;
  kept_.reset();
  gamePosition_.reset();
  moveSelection = savedMoveSelection_;

  cc::startGameFromBoard(side);
  return verdict;
}

}  // namespace zm
