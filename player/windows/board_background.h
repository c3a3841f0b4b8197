// What the clock and the evaluation graph are drawn on: the board's own
// picture, or its colour.
#pragma once

#include <cstdint>

#include <wx/colour.h>

class wxDC;

namespace zm {

// The plain colour of a board type; types beyond the plain ones take type 0's.
wxColour boardTypeColour(std::uint32_t boardType);

// The board type's picture at its own size, tiled from the top-left corner
// over w x h; the board type's colour when it has no picture or the picture
// does not load.
void drawBoardBackground(wxDC& dc, std::uint32_t boardType, int w, int h);

}  // namespace zm
