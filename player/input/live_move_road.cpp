// The move road of the running program: the engine's own functions and the
// windows that are open.
#include "cc_engine/position/game_record.h"
#include "cc_engine/position/legality.h"
#include "cc_engine/records/binary_game.h"
#include "cc_engine/records/game_walk.h"
#include "cc_engine/search/engine_state.h"
#include "cc_engine/search/game_clock.h"
#include "cc_engine/search/ponder.h"
#include "cc_engine/game/think.h"
#include "player/board/board_canvas.h"
#include "player/commands/engine_menu_commands.h"
#include "player/input/move_road.h"
#include "player/main_window.h"
#include "player/services/window_refresh.h"
#include "player/windows/thinking_text.h"

namespace zm {

namespace {

class LiveMoveRoad final : public MoveRoad {
 public:
  bool checkMove(cc::Move move) override {
    return cc::validateUserMove(move, cc::gameSideToMove, cc::gameBoard) != 0;
  }
  bool playMove(cc::Move move) override {
    if (!cc::recordGameMove(move)) return false;
    cc::refreshGameBoard();
    return true;
  }
  void playSound(cc::Sound sound) override { cc::playSound(sound); }
  void repaint() override { refreshBoard(); }
  void showHeld(std::optional<HeldPiece> held) override {
    if (mainWindow != nullptr && mainWindow->boardCanvas() != nullptr) {
      mainWindow->boardCanvas()->setHeldPiece(std::move(held));
    }
  }
  void refreshMoveWindows() override { zm::refreshMoveWindows(); }
  void recogniseOpening() override {
    recogniseGameOpening();
    refreshTarget(RefreshTarget::Thinking);
  }
  void switchClock(std::uint32_t side) override {
    cc::gameClock.switchSide(static_cast<int>(side));
    refreshTarget(RefreshTarget::Clocks);
  }
  void clearThinkingOutput() override { zm::clearThinkingOutput(); }
  void autosave() override { cc::autosaveGame(); }
  void startComputerMove() override { zm::startComputerMove(cc::ThinkComputerMove, 0); }
  void ponderHit() override {
    cc::ponderHit();
    refreshTarget(RefreshTarget::Clocks);
  }
};

}  // namespace

MoveRoad& liveMoveRoad() {
  static LiveMoveRoad road;
  return road;
}

}  // namespace zm
