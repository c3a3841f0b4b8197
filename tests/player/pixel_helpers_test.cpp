/*
 * Checks the pixel helpers on images a few pixels wide, where each expected value can be worked
 * out by hand. Blending, whitening and the background swap change the image they are given, while
 * desaturation returns its result. The tests for those three also read pixels that must stay as
 * they were, so a helper that reaches too far fails too.
 */
#include "player/imaging/pixel_helpers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zm {
namespace {

wxImage filled(int w, int h, unsigned char r, unsigned char g, unsigned char b) {
  wxImage image(w, h);
  image.SetRGB(wxRect(0, 0, w, h), r, g, b);
  return image;
}

TEST(BlendPixels, TransparencyMovesThePixelTowardsTheColour) {
  struct Case {
    int transparency;
    int expected;  // pixel 200 blended with colour 0
  };
  // The weight is out of 256 and the fraction is dropped: 200 * 255 / 256 is 199.2, so 199.
  const Case cases[] = {{0, 0}, {128, 100}, {255, 199}, {64, 50}};
  for (const Case& c : cases) {
    wxImage image = filled(8, 4, 200, 200, 200);
    blendPixels(image, wxColour(0, 0, 0), c.transparency, wxPoint(1, 2), wxPoint(6, 2));
    EXPECT_EQ(image.GetRed(0, 2), 200) << "before the line";
    for (int x = 1; x < 6; ++x) EXPECT_EQ(image.GetRed(x, 2), c.expected) << c.transparency;
    EXPECT_EQ(image.GetRed(6, 2), 200) << "the end point is not drawn";
    EXPECT_EQ(image.GetRed(3, 1), 200) << "other rows untouched";
  }
}

TEST(BlendPixels, ColourAboveThePixelAndEachChannelOnItsOwn) {
  wxImage image = filled(4, 4, 10, 100, 250);
  // The end point is left out, so it has to lie at y = 4, one past the last row, for all four rows
  // to be drawn.
  blendPixels(image, wxColour(250, 100, 10), 128, wxPoint(0, 0), wxPoint(0, 4));
  for (int y = 0; y < 4; ++y) {
    EXPECT_EQ(image.GetRed(0, y), 130);    // 250 + (10 - 250) * 128 / 256
    EXPECT_EQ(image.GetGreen(0, y), 100);
    EXPECT_EQ(image.GetBlue(0, y), 130);   // 10 + 240 * 128 / 256
  }
}

TEST(BlendPixels, SlantedLinesBadTransparencyAndOffImagePointsChangeNothing) {
  const wxImage original = filled(6, 6, 50, 60, 70);
  // Assigning a wxImage shares its pixels, and a write through GetData() would then change both;
  // Copy() keeps the original apart.
  wxImage image = original.Copy();
  // Refused in turn: a diagonal, a transparency above 255, one below 0, and row 9 of an image with
  // six rows.
  blendPixels(image, *wxWHITE, 100, wxPoint(0, 0), wxPoint(5, 5));
  blendPixels(image, *wxWHITE, 256, wxPoint(0, 1), wxPoint(5, 1));
  blendPixels(image, *wxWHITE, -1, wxPoint(0, 1), wxPoint(5, 1));
  blendPixels(image, *wxWHITE, 0, wxPoint(-10, 9), wxPoint(20, 9));
  EXPECT_EQ(0, memcmp(image.GetData(), original.GetData(), 6 * 6 * 3));
  blendPixels(image, *wxWHITE, 0, wxPoint(5, 2), wxPoint(-3, 2));  // leftwards, partly outside
  // Transparency 0 paints the plain colour, so 255 in the whole row shows that the start point 5
  // is drawn and the points left of 0 are passed over.
  for (int x = 0; x < 6; ++x) EXPECT_EQ(image.GetRed(x, 2), 255);
}

TEST(Desaturation, GreyIsTheWeightedSumInEveryChannelAndOpaque) {
  wxImage image(2, 1);
  image.SetRGB(0, 0, 255, 0, 0);
  image.SetRGB(1, 0, 100, 200, 50);
  image.InitAlpha();
  // Starts fully transparent, so that the 255 read below cannot be left over from the source.
  image.SetAlpha(0, 0, 0);
  const wxImage grey = desaturated(image);
  // Both sums land on a half, 76.5 and 153.5, which lround takes up to 77 and 154; cutting the
  // fraction off would fail.
  const int expected[] = {static_cast<int>(std::lround(0.3 * 255)),
                          static_cast<int>(std::lround(0.3 * 100 + 0.59 * 200 + 0.11 * 50))};
  for (int x = 0; x < 2; ++x) {
    EXPECT_EQ(grey.GetRed(x, 0), expected[x]);
    EXPECT_EQ(grey.GetGreen(x, 0), expected[x]);
    EXPECT_EQ(grey.GetBlue(x, 0), expected[x]);
    EXPECT_EQ(grey.GetAlpha(x, 0), 255);
  }
}

TEST(AlphaBlendWhite, LightensInsideTheRectangleOnly) {
  wxImage image = filled(4, 4, 0, 100, 255);
  alphaBlendWhite(image, wxRect(1, 1, 2, 2), 128);
  EXPECT_EQ(image.GetRed(0, 0), 0);
  EXPECT_EQ(image.GetRed(1, 1), 128);    // 0 + 255 * 128 / 255
  EXPECT_EQ(image.GetGreen(2, 2), 177);  // 100 + 155 * 128 / 255
  EXPECT_EQ(image.GetBlue(2, 1), 255);
  EXPECT_EQ(image.GetRed(3, 3), 0);
}

TEST(ToolbarBackground, OnlyTheStripGreyTakesTheButtonFace) {
  wxImage image = filled(3, 1, 192, 192, 192);
  // One step off in a single channel is enough to keep a pixel: the match is exact.
  image.SetRGB(1, 0, 192, 192, 191);
  mapToolbarBackground(image, wxColour(10, 20, 30));
  EXPECT_EQ(image.GetRed(0, 0), 10);
  EXPECT_EQ(image.GetBlue(2, 0), 30);
  EXPECT_EQ(image.GetBlue(1, 0), 191);
}

TEST(ArrowHead, TipAtTheEndAndBarbsSymmetricBehindIt) {
  const auto head = arrowHead(0, 0, 100, 0, 4);
  EXPECT_DOUBLE_EQ(head[0].m_x, 100);
  EXPECT_DOUBLE_EQ(head[0].m_y, 0);
  EXPECT_LT(head[1].m_x, 100);
  EXPECT_DOUBLE_EQ(head[1].m_x, head[2].m_x);
  EXPECT_DOUBLE_EQ(head[1].m_y, -head[2].m_y);
  // Without length there is no direction to lay the barbs along; they fall on the point itself
  // instead of becoming NaN.
  const auto point = arrowHead(5, 5, 5, 5, 4);
  EXPECT_DOUBLE_EQ(point[1].m_x, 5);
  EXPECT_DOUBLE_EQ(point[2].m_y, 5);
}

}  // namespace
}  // namespace zm
