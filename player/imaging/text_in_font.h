// One line of the board's lettering: bold italic Arial of a point size,
// centred in a rectangle, over whatever is already drawn there.
#pragma once

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

namespace zm {

// The font's character height in pixels for a point size on a device of
// `pixelsPerInch`; at least 1.
int fontPixelHeight(int pointSize, int pixelsPerInch);

// Draws `text` centred horizontally and vertically in `box`, leaving the dc's
// font and colours as they were. Nothing for an empty text or box.
void drawTextInFont(wxDC& dc, const wxRect& box, const wxString& text, int pointSize,
                    const wxColour& colour);

}  // namespace zm
