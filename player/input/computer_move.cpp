/*
 * Has the board forget its arrows before the engine starts thinking; without a frame or canvas the
 * thinking still starts.
 */
#include "player/input/computer_move.h"

#include "cc_engine/game/think.h"
#include "player/board/board_canvas.h"
#include "player/main_window.h"

namespace zm {

void startComputerMove(std::uint32_t mode, cc::Move excluded) {
  if (const CMainWindow* frame = mainFrame(); frame != nullptr && frame->boardCanvas() != nullptr) {
    frame->boardCanvas()->forgetArrows();
  }
  cc::think(mode, excluded);
}

}  // namespace zm
