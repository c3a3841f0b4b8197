// The move road of the running program: the engine's own functions and the
// windows that are open.
#include "cc_engine/game/game_clock_commands.h"
#include "cc_engine/game/game_files.h"
#include "cc_engine/game/move_commands.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/game/think.h"
#include "player/board/board_canvas.h"
#include "player/input/move_road.h"
#include "player/main_window.h"
#include "player/services/computer_move.h"
#include "player/services/window_refresh.h"
#include "player/windows/think_window.h"
#include "player/windows/thinking_text.h"

namespace zm {

namespace {

// Holds no state: the steps that need the main frame look it up on each call, and do nothing while
// there is none.
class LiveMoveRoad final : public MoveRoad {
 public:
  bool checkMove(cc::Move move) override {
    return cc::userMoveAllowed(move);
  }
  bool playMove(cc::Move move) override {
    // False makes the road refuse the move, with a repaint and the illegal-move sound.
    return cc::recordUserMove(move);
  }
  void playSound(cc::Sound sound) override { cc::playSound(sound); }
  void repaint() override { refreshBoard(); }
  void showHeld(std::optional<HeldPiece> held) override {
    const CMainWindow* frame = mainFrame();
    if (frame != nullptr && frame->boardCanvas() != nullptr) frame->boardCanvas()->setHeldPiece(std::move(held));
  }
  // The zm:: is needed: the bare name would find this method first and call itself without end.
  void refreshMoveWindows() override { zm::refreshMoveWindows(); }
  void recogniseOpening() override {
    recogniseGameOpening();
    refreshTarget(RefreshTarget::Thinking);
  }
  void switchClock(std::uint32_t side) override {
    cc::switchClockSide(static_cast<int>(side));
    // Shows the change at once instead of at the frame's next one-second tick.
    refreshTarget(RefreshTarget::Clocks);
  }
  void clearThinkingOutput() override {
    if (const CMainWindow* frame = mainFrame()) zm::clearThinkingOutput(frame->toolWindows());
  }
  void autosave() override { cc::autosaveCurrentGame(); }
  void startComputerMove() override { zm::startComputerMove(cc::ThinkComputerMove, 0); }
  void ponderHit() override {
    // Taken before the refresh, so that the clocks are drawn from the state after the hit.
    cc::takePonderHit();
    refreshTarget(RefreshTarget::Clocks);
  }
};

}  // namespace

MoveRoad& liveMoveRoad() {
  // Built on the first call and kept until the program ends, so a BoardInput may hold the
  // reference for as long as it lives.
  static LiveMoveRoad road;
  return road;
}

}  // namespace zm
