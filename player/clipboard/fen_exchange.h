// Positions and games exchanged with other programs as FEN text: the texts the
// copy commands put on the clipboard and the set-up from a pasted text. No
// window is needed, so the frame only moves the text to and from the clipboard.
#pragma once

#include <string>
#include <string_view>

#include "cc_engine/records/fen/fen.h"

namespace zm {

// The shown position (the game's, never the one a search is working on) in
// either letter set; with `mirror` the files run from i to a.
std::string shownPositionFen(bool mirror, cc::LetterSet letters);

// The game's first position in FEN letters, then " moves" and every move up to
// the shown one. Built from the saved game alone, so it may be asked for while
// a search runs; a game at its first position gives the FEN alone.
std::string gameFenWithMoves();

enum class FenPasteResult {
  Pasted,
  NoText,       // nothing to read: the game is left alone
  EngineBusy,   // a search owns the working position
  SetupMode,    // the board is being set up by hand
  BadPosition,  // not ten ranks of nine squares, or no playable position
};

// Whether a paste may replace the game now; Pasted when it may.
FenPasteResult fenPasteRefusal(bool engineBusy, bool setupMode);

// Replaces the game by the text's position and the moves that follow the word
// "moves", which are played up to the first token that is not a move of the
// position or up to the longest game a user may play. The game header stays;
// comments go with the old moves. Anything but Pasted leaves the game as it was.
FenPasteResult pasteFenText(std::string_view text);

}  // namespace zm
