/*
 * Draws one string in a font sized from the device's resolution, then puts back the dc's font,
 * text colour and background mode.
 */
#include "player/imaging/text_in_font.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/font.h>

namespace zm {

int fontPixelHeight(int pointSize, int pixelsPerInch) {
  // Multiplying before dividing keeps precision: 10 points at 96 per inch give 960 / 72 = 13
  // pixels.
  return std::max(1, pixelsPerInch * pointSize / 72);
}

void drawTextInFont(wxDC& dc, const wxRect& box, const wxString& text, int pointSize,
                    const wxColour& colour) {
  if (text.empty() || box.width <= 0 || box.height <= 0) return;
  const int ppi = dc.GetPPI().y > 0 ? dc.GetPPI().y : 96;
  const wxFont font(wxFontInfo(wxSize(0, fontPixelHeight(pointSize, ppi)))
                        .FaceName("Arial")
                        .Bold()
                        .Italic());
  const wxFont oldFont = dc.GetFont();
  const wxColour oldColour = dc.GetTextForeground();
  const int oldMode = dc.GetBackgroundMode();
  dc.SetFont(font);
  dc.SetTextForeground(colour);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  // Measured once the new font is selected, because the extent depends on it; text larger than the
  // box overhangs both sides about equally.
  const wxSize extent = dc.GetTextExtent(text);
  dc.DrawText(text, box.x + (box.width - extent.x) / 2, box.y + (box.height - extent.y) / 2);
  dc.SetBackgroundMode(oldMode);
  dc.SetTextForeground(oldColour);
  dc.SetFont(oldFont);
}

}  // namespace zm
