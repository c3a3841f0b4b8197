/*
 * Places, hit-tests and draws the setup mode's buttons, and finds the palette cell under a point.
 * Buttons and pieces share one grid of cells in two columns: pieces take rows 0 to 5, buttons rows
 * 6 and 7. Drawing and hit-testing use the same boxes, so a click lands on what is seen.
 */
#include "player/board/setup_buttons.h"

#include <algorithm>
#include <memory>

#include <wx/dc.h>
#include <wx/graphics.h>

namespace zm {

namespace {

PixelRect cellBox(PixelPoint corner, int cell) { return {corner.x, corner.y, cell, cell}; }

}  // namespace

PixelRect setupButtonBox(const BoardGeometry& g, SetupButton button) {
  switch (button) {
    case SetupButton::EndSetup: return cellBox(paletteCell(g, false, 7), g.cell);
    case SetupButton::CancelSetup: return cellBox(paletteCell(g, true, 7), g.cell);
    case SetupButton::EmptyBoard: return cellBox(paletteCell(g, false, 6), g.cell);
  }
  // Reached only for a value outside the enumeration; the box is then empty.
  return {};
}

std::optional<SetupButton> setupButtonAt(const BoardGeometry& g, PixelPoint p) {
  if (!g.setupMode) return std::nullopt;
  for (const SetupButton b : kSetupButtons) {
    if (setupButtonBox(g, b).contains(p)) return b;
  }
  return std::nullopt;
}

// Names the cell by colour and row only; whether a piece is left to add there is for the caller to
// look up.
std::optional<PaletteHit> paletteAt(const BoardGeometry& g, PixelPoint p) {
  if (!g.setupMode) return std::nullopt;
  for (int row = 0; row < 6; ++row) {
    for (const bool black : {false, true}) {
      if (cellBox(paletteCell(g, black, row), g.cell).contains(p)) return PaletteHit{black, row};
    }
  }
  return std::nullopt;
}

void drawSetupButton(wxDC& dc, const BoardGeometry& g, SetupButton button, bool pressed) {
  const PixelRect box = setupButtonBox(g, button);
  const int inset = std::max(1, box.width / 10);
  // A pressed face moves one pixel right and down. A box of 60 has an inset of 6 and a face of 48.
  const double x = box.x + inset + (pressed ? 1 : 0), y = box.y + inset + (pressed ? 1 : 0);
  const double side = box.width - 2 * inset;
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
  // No graphics context can be made for some device contexts, and a face of 4 or less has no room
  // for a sign; nothing is drawn then.
  if (!gc || side <= 4) return;
  const double radius = side / 6;
  // A raised face: light above, shadow below, the other way round pressed.
  gc->SetPen(*wxTRANSPARENT_PEN);
  // This offset copy lies under the face, which covers all but a rim at the right and bottom.
  gc->SetBrush(wxBrush(pressed ? wxColour(250, 250, 240) : wxColour(90, 80, 60)));
  gc->DrawRoundedRectangle(x + 2, y + 2, side, side, radius);
  gc->SetBrush(wxBrush(wxColour(236, 226, 200)));
  gc->SetPen(wxPen(wxColour(120, 100, 70), std::max(1, box.width / 30)));
  gc->DrawRoundedRectangle(x, y, side, side, radius);

  // For a face of 48 this is 5.33, cut to a 5 pixel stroke; small faces keep at least 2.
  const double pen = std::max(2.0, side / 9);
  const double a = x + side * 0.25, b = x + side * 0.75, c = y + side * 0.25, d = y + side * 0.75;
  switch (button) {
    case SetupButton::EndSetup: {  // a tick: the position is done
      gc->SetPen(wxPen(wxColour(20, 140, 40), static_cast<int>(pen)));
      wxPoint2DDouble tick[] = {{a, y + side * 0.52}, {x + side * 0.43, d}, {b, c}};
      gc->StrokeLines(3, tick);
      break;
    }
    case SetupButton::CancelSetup: {  // a cross: back to the game
      gc->SetPen(wxPen(wxColour(190, 30, 30), static_cast<int>(pen)));
      gc->StrokeLine(a, c, b, d);
      gc->StrokeLine(a, d, b, c);
      break;
    }
    case SetupButton::EmptyBoard: {  // an empty grid
      gc->SetPen(wxPen(wxColour(60, 50, 40), std::max(1, static_cast<int>(pen / 3))));
      // Four lines each way, both edges included, make three by three cells; on a face of 48 they
      // stand 8 apart.
      for (int i = 0; i <= 3; ++i) {
        const double t = a + (b - a) * i / 3;
        gc->StrokeLine(t, c, t, d);
        gc->StrokeLine(a, c + (d - c) * i / 3, b, c + (d - c) * i / 3);
      }
      break;
    }
  }
}

}  // namespace zm
