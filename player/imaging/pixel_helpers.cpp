/*
 * Does pixel arithmetic on images and computes the geometry of an arrow head, without a device
 * context. Blending and the background replacement change the caller's image in place, while
 * desaturated and withAlpha return changed copies. An invalid image is left alone or answered with
 * an invalid one.
 */
#include "player/imaging/pixel_helpers.h"

#include <algorithm>
#include <cmath>

namespace zm {

namespace {

// `transparency` is the share of the old pixel in 256ths: colour 200 over pixel 100 at 128 gives
// 150, and 0 gives the plain colour.
unsigned char blendChannel(int colour, int pixel, int transparency) {
  return static_cast<unsigned char>(colour + (pixel - colour) * transparency / 256);
}

}  // namespace

void blendPixels(wxImage& image, const wxColour& colour, int transparency, wxPoint from, wxPoint to) {
  if (!image.IsOk() || transparency < 0 || transparency > 255) return;
  // Only horizontal or vertical runs are accepted: unit steps on a slanted line could miss `to`
  // and never end. `to` itself is excluded, so (5, 2) to (2, 2) blends x = 5, 4 and 3.
  if (from.x != to.x && from.y != to.y) return;
  const int dx = (to.x > from.x) - (to.x < from.x);
  const int dy = (to.y > from.y) - (to.y < from.y);
  for (wxPoint p = from; p != to; p.x += dx, p.y += dy) {
    if (p.x < 0 || p.y < 0 || p.x >= image.GetWidth() || p.y >= image.GetHeight()) continue;
    image.SetRGB(p.x, p.y, blendChannel(colour.Red(), image.GetRed(p.x, p.y), transparency),
                 blendChannel(colour.Green(), image.GetGreen(p.x, p.y), transparency),
                 blendChannel(colour.Blue(), image.GetBlue(p.x, p.y), transparency));
  }
}

void alphaBlendWhite(wxImage& image, const wxRect& rect, int alpha) {
  if (!image.IsOk()) return;
  alpha = std::clamp(alpha, 0, 255);
  const wxRect r = rect.Intersect(wxRect(0, 0, image.GetWidth(), image.GetHeight()));
  for (int y = r.y; y < r.y + r.height; ++y) {
    for (int x = r.x; x < r.x + r.width; ++x) {
      // Moves each channel towards 255: 100 at alpha 51 becomes 131.
      auto lighten = [alpha](int c) { return static_cast<unsigned char>(c + (255 - c) * alpha / 255); };
      image.SetRGB(x, y, lighten(image.GetRed(x, y)), lighten(image.GetGreen(x, y)),
                   lighten(image.GetBlue(x, y)));
    }
  }
}

wxImage desaturated(const wxImage& image) {
  if (!image.IsOk()) return wxImage();
  wxImage out = image.Copy();
  if (!out.HasAlpha()) out.InitAlpha();
  const int n = out.GetWidth() * out.GetHeight();
  unsigned char* rgb = out.GetData();
  unsigned char* a = out.GetAlpha();
  for (int i = 0; i < n; ++i, rgb += 3) {
    // The weights add up to 1, so greys keep their value; (200, 100, 0) becomes 119.
    const double grey = 0.3 * rgb[0] + 0.59 * rgb[1] + 0.11 * rgb[2];
    const auto g = static_cast<unsigned char>(std::clamp(std::lround(grey), 0L, 255L));
    rgb[0] = rgb[1] = rgb[2] = g;
    a[i] = 255;
  }
  return out;
}

wxImage withAlpha(const wxImage& image, int alpha) {
  if (!image.IsOk()) return wxImage();
  alpha = std::clamp(alpha, 0, 255);
  wxImage out = image.Copy();
  if (!out.HasAlpha()) out.InitAlpha();  // also turns a mask colour into alpha 0
  unsigned char* a = out.GetAlpha();
  const int n = out.GetWidth() * out.GetHeight();
  // Scales the existing alpha, so transparent pixels stay transparent: 200 at alpha 128 becomes
  // 100.
  for (int i = 0; i < n; ++i) a[i] = static_cast<unsigned char>(a[i] * alpha / 255);
  return out;
}

void mapToolbarBackground(wxImage& image, const wxColour& face) {
  if (!image.IsOk()) return;
  // Only exactly this grey is replaced, wherever it occurs; neighbouring shades stay.
  image.Replace(192, 192, 192, face.Red(), face.Green(), face.Blue());
}

// Returns the tip, then the two rear corners. From (0, 0) to (100, 0) at width 4 the head is 10
// long and 6 to each side: (100, 0), (90, 6), (90, -6).
std::array<wxPoint2DDouble, 3> arrowHead(double x1, double y1, double x2, double y2, double width) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  const double length = std::hypot(dx, dy);
  const wxPoint2DDouble tip(x2, y2);
  // A line without length has no direction, and dividing by it would fail.
  if (length < 1e-9) return {tip, tip, tip};
  const double ux = dx / length;
  const double uy = dy / length;
  // The minimums keep the heads of thin lines visible.
  const double back = std::max(3.0, width * 2.5);
  const double half = std::max(2.0, width * 1.5);
  const double bx = x2 - ux * back;
  const double by = y2 - uy * back;
  return {tip, wxPoint2DDouble(bx - uy * half, by + ux * half),
          wxPoint2DDouble(bx + uy * half, by - ux * half)};
}

}  // namespace zm
