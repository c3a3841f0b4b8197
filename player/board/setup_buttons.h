// The three buttons of the setup panel right of the board: end the setup,
// cancel it, empty the board. Where they lie, which one a point hits, and
// how they are drawn (the program draws them itself, at the panel's scale).
#pragma once

#include <optional>

#include "player/board/board_geometry.h"

class wxDC;

namespace zm {

enum class SetupButton { EndSetup, CancelSetup, EmptyBoard };
inline constexpr SetupButton kSetupButtons[] = {SetupButton::EndSetup, SetupButton::CancelSetup,
                                                SetupButton::EmptyBoard};

// The cell-sized square of a button, board coordinates: end and cancel side
// by side below the palette, empty board below the red column.
PixelRect setupButtonBox(const BoardGeometry& g, SetupButton button);

// The palette or button under a point, in setup mode only.
std::optional<SetupButton> setupButtonAt(const BoardGeometry& g, PixelPoint p);
// The palette row (0..5: chariot, cannon, horse, elephant, adviser, pawn) and
// column (black or red) under a point; none off the palette.
struct PaletteHit {
  bool black = false;
  int row = 0;
};
std::optional<PaletteHit> paletteAt(const BoardGeometry& g, PixelPoint p);

// Draws the button in its box, sunken when `pressed`.
void drawSetupButton(wxDC& dc, const BoardGeometry& g, SetupButton button, bool pressed = false);

}  // namespace zm
