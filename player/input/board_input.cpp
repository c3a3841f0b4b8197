#include "player/input/board_input.h"

#include "cc_engine/game/game_view.h"
#include "cc_engine/game/search_view.h"
#include "cc_engine/game/think.h"
#include "cc_engine/game/engine_commands.h"

namespace zm {

namespace {

// While a piece is held the search polls the interface more often, so the
// sprite follows the mouse smoothly.
constexpr std::uint32_t kHeldPollStep = 1000;

bool sideOwns(int piece, std::uint32_t side) { return side == 0 ? piece <= 16 : piece > 16; }

// The computer's own search, a game analysis and the hint have no use for a
// move: the board ignores the mouse then.
bool boardIgnoresPresses(cc::ProgramState state) {
  return state == cc::StateComputerMove || state == cc::StateGameAnalysis || state == cc::StateHint;
}

cc::Square squareOf(BoardSquare s) { return cc::squareAt(s.file, s.rank); }

}  // namespace

bool BoardInput::press(std::optional<BoardSquare> square, PixelPoint spriteCorner, bool dragAndDrop) {
  if (holding() && !dragging_) {
    // Click and click: this press is the second click.
    release(square);
    return false;
  }
  if (boardIgnoresPresses(cc::searchView().state)) return false;
  cc::setNodePollStep(kHeldPollStep);
  pressSquare_ = square;
  if (!square) return false;
  const int piece = cc::gameView().board[squareOf(*square)];
  if (piece <= 0) return false;
  if (!sideOwns(piece, cc::gameView().sideToMove)) {
    pressSquare_.reset();
    return false;
  }
  selectedPiece_ = piece;
  HeldPiece held;
  held.piece = piece;
  held.from = square;
  if (!dragAndDrop) {
    ignoreNextRelease_ = true;
    held.marked = true;
    road_.showHeld(held);
    return false;
  }
  dragging_ = true;
  held.spriteAt = spriteCorner;
  road_.showHeld(held);
  return true;
}

bool BoardInput::motion(PixelPoint spriteCorner) {
  if (!holding() || !dragging_) return false;
  HeldPiece held;
  held.piece = selectedPiece_;
  held.from = pressSquare_;
  held.spriteAt = spriteCorner;
  road_.showHeld(held);
  return true;
}

void BoardInput::drop() {
  selectedPiece_ = 0;
  dragging_ = false;
  road_.showHeld(std::nullopt);
}

void BoardInput::cancel() {
  if (!holding()) return;
  drop();
  pressSquare_.reset();
  road_.repaint();
}

void BoardInput::selectionModeChanged(bool dragAndDrop) {
  if (dragAndDrop) ignoreNextRelease_ = false;
  pressSquare_.reset();
  if (!holding()) return;
  drop();
  road_.repaint();
}

void BoardInput::release(std::optional<BoardSquare> square) {
  if (cc::searchView().state == cc::StateComputerMove || cc::searchView().state == cc::StateHint) {
    // No move can be played now; a piece still in the hand goes back.
    if (holding()) {
      drop();
      road_.repaint();
    }
    ignoreNextRelease_ = false;
    return;
  }
  cc::setNodePollStep(cc::kDefaultNodePollStep);
  if (ignoreNextRelease_) {
    ignoreNextRelease_ = false;
    return;
  }
  if (!holding()) return;
  const bool wasClick = !dragging_;
  drop();
  if (!square) {
    road_.repaint();
    road_.playSound(cc::Sound::IllegalMove);
    return;
  }
  const std::optional<BoardSquare> from = pressSquare_;
  pressSquare_.reset();
  if (from && *from == *square) {
    road_.repaint();  // put back where it was taken: no move, no sound
    return;
  }
  if (!from) {
    road_.repaint();
    road_.playSound(cc::Sound::IllegalMove);
    return;
  }
  const cc::Move move = static_cast<cc::Move>(squareOf(*from)) << 16 | static_cast<cc::Move>(squareOf(*square));
  const MoveOutcome outcome = submitUserMove(road_, move);
  // The second click's own release is still to come.
  if (wasClick && outcome != MoveOutcome::Illegal) ignoreNextRelease_ = true;
}

}  // namespace zm
