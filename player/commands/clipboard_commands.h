// The File menu's copies to and paste from the clipboard: positions and games
// as FEN text, the board picture and the move list. The rows only dispatch to
// these functions, which tests call without a menu.
#pragma once

#include "cc_engine/records/fen/fen.h"
#include "player/clipboard/fen_exchange.h"

namespace zm {

class CMainWindow;

// Copies the shown position in `letters`; the mirror image while Shift is held.
void copyShownPosition(cc::LetterSet letters, bool mirror);

// Copies the game's first position and its moves up to the shown one.
void copyGameWithMoves();

// Reads the clipboard's text and sets the game up from it, unless the engine
// is busy or the board is being set up. A pasted game is shown at once.
FenPasteResult pasteGameFromClipboard(bool engineBusy, bool setupMode);

}  // namespace zm
