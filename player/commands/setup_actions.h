// What the setup and handicap commands, the setup panel's buttons and the
// mouse in setup mode do to the main frame. Plain functions, so tests call
// them without menus or mouse events; each tests its own condition again.
#pragma once

#include <cstdint>
#include <optional>

#include "cc_engine/position/types.h"
#include "player/board/board_geometry.h"
#include "player/board/board_scene.h"
#include "player/board/setup_buttons.h"
#include "player/setup/setup_board.h"

namespace zm {

class CMainWindow;

// Setup edits run only while the engine is idle: a search stands on the
// working board.
bool canEditSetup(const CMainWindow& frame);
bool canBeginSetup(const CMainWindow& frame);

// "Setup position": keeps the game aside, switches to drag and drop and
// shows the palette.
void beginSetup(CMainWindow& frame);
// The cancel button: the game that was kept comes back.
void cancelSetup(CMainWindow& frame);
// "End setup position": asks for the side to move, then `finishSetup`.
void endSetupWithDialog(CMainWindow& frame);
// The answer of that dialog (none for Cancel). A position that cannot be
// played is refused with a message and the board stays in setup mode.
// True when the setup ended.
bool finishSetup(CMainWindow& frame, std::optional<cc::Side> side);

void emptySetupBoardCommand(CMainWindow& frame);
void revertSetupColors(CMainWindow& frame);
void mirrorSetupBoard(CMainWindow& frame);
bool canAddSetupPiece(const CMainWindow& frame, SetupKind kind);
void addSetupPieceCommand(CMainWindow& frame, SetupKind kind);

// The board again, with the palette of the pieces that can still be added.
void showSetupBoard(CMainWindow& frame);

// ---- the mouse in setup mode (board coordinates of the canvas)

// What lies under a point: a piece of the palette or of the board to pick
// up, or one of the panel's buttons.
struct SetupTarget {
  std::optional<HeldPiece> piece;
  std::optional<SetupButton> button;
};
SetupTarget setupTargetAt(const BoardGeometry& g, const BoardScene& scene, PixelPoint p);

// A press: a button runs at once; a piece is put in the board's hand,
// its sprite centred on the point. True when the press took something (the
// caller then captures the mouse while a piece is held).
bool setupPress(CMainWindow& frame, PixelPoint p);
// The release of the piece in the board's hand over `p`: placed, moved,
// removed (off the board, with the refusal sound) or refused. The hand is
// empty afterwards. True when there was a piece to let go.
bool setupRelease(CMainWindow& frame, PixelPoint p);

// ---- handicap

// The New game command's own step with a handicap: asks "New Game ?"; on
// Yes the handicap becomes `kind` and the new game starts (after the running
// search when there is one). On No, or when no new game can come, nothing
// changes, the handicap included. True when the new game was asked for.
bool startHandicapGame(CMainWindow& frame, std::uint32_t kind);

}  // namespace zm
