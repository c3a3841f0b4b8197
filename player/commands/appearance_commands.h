// How the board looks: piece set, board style, board size, the two
// symmetries, animation speed and transparency. Each command sets one of the
// frame's settings and lays the board out again; the settings reach the
// settings file when the program closes.
#pragma once

#include <cstdint>
#include <functional>

#include "player/board/board_geometry.h"

namespace zm {

class CMainWindow;

// The toolbar's cycling buttons. Each wraps by a range test, so a stored
// value outside the cycle starts it again at the beginning.
std::uint32_t nextPieceSet(std::uint32_t set);      // 1..8; sets 9 and 10 are skipped
std::uint32_t nextBoardType(std::uint32_t type);    // 0..21
std::int32_t nextBoardSize(std::int32_t size);      // 1..5
// Whether the menu offers board size `size`: the frame's display holds the
// frame with its board at that size, its borders and bars as they are now.
bool boardSizeOffered(const CMainWindow& frame, int size);
// The frame's outer size with its board at `size`: the board, the toolbars
// the size shows as they are laid out, the frame around them.
PixelSize frameSizeWithBoard(const CMainWindow& frame, int size);
// The next offered size after `size`, round from the smallest (which is
// always offered): the toolbar's "Change board size".
int nextOfferedBoardSize(const CMainWindow& frame, int size);
// "Use transparency": 255 becomes 128; anything else, 255.
std::uint32_t toggledAlphaFactor(std::uint32_t alpha);
bool transparencyChecked(std::uint32_t alpha);

// Lays the board out again from the frame's settings and setup mode, with
// the toolbars of its size and the frame fitted to it; the board's other
// fields (toolbars, coordinates, names) keep their values.
void relayoutBoard(CMainWindow& frame);
// The same where the frame may grow (a larger board, setup's palette): the
// open tool windows it would newly cover go beside it, as they stand beside
// the board wherever it is. In setup no tool window stays on the frame: one
// with no room clear of it is put aside until setup ends, and comes back
// then.
void relayoutGrowingBoard(CMainWindow& frame);
// Runs `change`, which makes the frame larger at the board's size (the
// Chinese coordinates' band, a toolbar shown): where the screen no longer
// holds the frame, the board takes the largest size it does, as at a start,
// so that no label runs off the screen; the tool windows the frame now
// covers go beside it, as for a larger board.
void growFrameWith(CMainWindow& frame, const std::function<void()>& change);

}  // namespace zm
