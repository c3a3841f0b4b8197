// The board picture and the move list as the File menu copies them.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include <wx/bitmap.h>

#include "cc_engine/position/ply_record.h"
#include "player/board/board_geometry.h"

namespace zm {

class BoardCanvas;

// The copied picture: ten cells wide, eleven cells and the top margin high,
// whatever the window's size.
PixelSize boardCopySizeOf(const BoardGeometry& geometry);

// The board as the window shows it, without the arrows.
wxBitmap boardCopyBitmap(const BoardCanvas& canvas);

// The moves in pairs, numbered, in the user's notation; lines end in CR LF,
// a last red move without reply ends the text. Chinese moves stay GBK bytes.
std::string moveListCopyText(std::span<const cc::PlyRecord> plies, std::uint32_t startSide);

// Puts the picture or the game's move list on the clipboard; false when the
// clipboard could not be opened.
bool copyBoardToClipboard(const BoardCanvas& canvas);
bool copyMoveListToClipboard();

}  // namespace zm
