// Pixel work on pictures in memory: blends, lightening, greying and the
// toolbar background, each a plain function on a wxImage.
#pragma once

#include <array>

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/geometry.h>
#include <wx/image.h>

namespace zm {

// A horizontal or vertical line from `from` up to, not including, `to`: each
// pixel's red, green and blue become colour + (pixel - colour) * transparency
// / 256. A slanted line or a transparency above 255 changes nothing; pixels
// outside the image are skipped.
void blendPixels(wxImage& image, const wxColour& colour, int transparency, wxPoint from, wxPoint to);

// Lightens the rectangle by blending white over it at alpha / 255.
void alphaBlendWhite(wxImage& image, const wxRect& rect, int alpha);

// Every pixel becomes 0.3 red + 0.59 green + 0.11 blue in all three channels;
// the alpha channel becomes opaque.
wxImage desaturated(const wxImage& image);

// Multiplies the image's alpha by alpha / 255 (adding an opaque alpha channel
// first when it has none).
wxImage withAlpha(const wxImage& image, int alpha);

// Pixels of the toolbar strips' background grey (192, 192, 192) become `face`.
void mapToolbarBackground(wxImage& image, const wxColour& face);

// The arrow head of a line from (x1, y1) to (x2, y2): the tip at the end point
// and two barbs behind it, sized from the line width. Degenerate lines give
// three equal points.
std::array<wxPoint2DDouble, 3> arrowHead(double x1, double y1, double x2, double y2, double width);

}  // namespace zm
