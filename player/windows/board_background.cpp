#include "player/windows/board_background.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include "player/board/board_geometry.h"
#include "player/imaging/pictures.h"

namespace zm {

wxColour boardTypeColour(std::uint32_t boardType) {
  const Rgb c = plainBoardColour(boardType <= static_cast<std::uint32_t>(kLastPlainBoardType) ? static_cast<int>(boardType) : 0);
  return wxColour(c.r, c.g, c.b);
}

void drawBoardBackground(wxDC& dc, std::uint32_t boardType, int w, int h) {
  // Read on every drawing, as the board type may change between two.
  CGdiPlusBitmapResource picture;
  const int id = boardType <= static_cast<std::uint32_t>(kLastBoardType) ? boardBitmapId(static_cast<int>(boardType)) : 0;
  if (id != 0 && picture.load(id) && picture.image().GetWidth() > 0 && picture.image().GetHeight() > 0) {
    const wxBitmap tile(picture.image(), 24);
    const int pw = tile.GetWidth(), ph = tile.GetHeight();
    for (int row = 0; row <= h / ph; ++row) {
      for (int column = 0; column <= w / pw; ++column) dc.DrawBitmap(tile, column * pw, row * ph, false);
    }
    return;
  }
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(boardTypeColour(boardType)));
  dc.DrawRectangle(0, 0, w, h);
}

}  // namespace zm
