/*
 * Checks how frames are numbered on a sheet and how sprites are drawn, by painting into memory
 * bitmaps and reading the pixels back. Plain frame colours tell which frame was drawn, and a
 * patterned background makes a changed or leftover pixel visible. Every drawing sits in a block of
 * its own, so that the wxMemoryDC releases the bitmap before ConvertToImage reads it. The
 * numbering tests need no display, while the drawing tests share a fixture that demands one.
 */
#include "player/imaging/pictures.h"

#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "tests/player/gui_app.h"

namespace zm {
namespace {

// Along rows, frame 9 is in column 9 % 7 = 2 and row 9 / 7 = 1. Along columns, with two frames to
// a column, it is in column 9 / 2 = 4 and row 9 % 2 = 1. A negative number has no cell.
TEST(FrameNumbering, SevenByTwoSheetAlongRowsAndAlongColumns) {
  // A sheet of 7 columns and 2 rows of 10 x 10 frames.
  EXPECT_EQ(frameCell(9, 70, 20, 10, 10, false), (FrameCell{2, 1}));
  EXPECT_EQ(frameCell(9, 70, 20, 10, 10, true), (FrameCell{4, 1}));
  EXPECT_EQ(frameCell(0, 70, 20, 10, 10, false), (FrameCell{0, 0}));
  EXPECT_EQ(frameCell(13, 70, 20, 10, 10, false), (FrameCell{6, 1}));
  EXPECT_EQ(frameCell(7, 70, 20, 10, 10, false), (FrameCell{0, 1}));
  EXPECT_FALSE(frameCell(-1, 70, 20, 10, 10, false));
}

// A frame size of 0 would be a divisor of zero. So would the column count of a sheet 5 wide with
// frames 10 wide, as 5 / 10 gives 0. Both must end in an empty result.
TEST(FrameNumbering, ASheetWithoutFramesNeverDivides) {
  EXPECT_FALSE(frameCell(3, 0, 0, 0, 0, false));
  EXPECT_FALSE(frameCell(3, 0, 0, 0, 0, true));
  EXPECT_FALSE(frameCell(3, 5, 5, 10, 10, false));  // sheet narrower than a frame
}

// A 7 x 2 sheet of 10-pixel frames, each frame a plain colour that tells its
// number: red = 10 * frame, green = 200, blue = 50; opaque.
wxImage numberedSheet() {
  wxImage sheet(70, 20);
  for (int frame = 0; frame < 14; ++frame) {
    // Frame 9, for example, fills the square at (20, 10) with red 90. The highest red is 130, so
    // the cast loses nothing.
    sheet.SetRGB(wxRect(frame % 7 * 10, frame / 7 * 10, 10, 10), static_cast<unsigned char>(10 * frame), 200, 50);
  }
  // A new wxImage has no alpha channel; this adds one, fully opaque because the image has no mask.
  sheet.InitAlpha();
  return sheet;
}

class SpriteDrawing : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no bitmap is made without a display.
  void SetUp() override { ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run"; }

  // A 60 x 40 bitmap with a pattern, so that traces show.
  static wxBitmap patterned() {
    wxImage image(60, 40);
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 60; ++x) {
        // The highest values are 236 and 234, so neither colour wraps round, and neighbouring
        // pixels differ in red or green.
        image.SetRGB(x, y, static_cast<unsigned char>(x * 4), static_cast<unsigned char>(y * 6), 99);
      }
    }
    return wxBitmap(image, 24);
  }
  // The sizes are compared first because memcmp reads the length of a from both images. Only the
  // three colour bytes of a pixel count, not alpha.
  static bool samePixels(const wxImage& a, const wxImage& b) {
    return a.GetSize() == b.GetSize() &&
           memcmp(a.GetData(), b.GetData(), static_cast<size_t>(a.GetWidth()) * a.GetHeight() * 3) == 0;
  }
};

// Frame 9 has red 90 and, drawn at (5, 5), covers 5 to 14 in both directions. The pixels (4, 4)
// and (15, 15) lie just outside and must keep the background.
TEST_F(SpriteDrawing, FrameDrawnWithAlphaZeroLeavesThePixelsAndWith255IsExact) {
  CgdipSprite sprite(numberedSheet(), 7, 2);
  ASSERT_EQ(sprite.frameWidth(), 10);
  ASSERT_EQ(sprite.frameHeight(), 10);
  wxBitmap target = patterned();
  const wxImage before = target.ConvertToImage();
  {
    wxMemoryDC dc(target);
    sprite.drawFrame(dc, 5, 5, 9, 0);
  }
  EXPECT_TRUE(samePixels(target.ConvertToImage(), before));
  {
    wxMemoryDC dc(target);
    sprite.drawFrame(dc, 5, 5, 9, 255);
  }
  const wxImage after = target.ConvertToImage();
  for (int y = 5; y < 15; ++y) {
    for (int x = 5; x < 15; ++x) {
      ASSERT_EQ(after.GetRed(x, y), 90) << x << "," << y;
      ASSERT_EQ(after.GetGreen(x, y), 200);
      ASSERT_EQ(after.GetBlue(x, y), 50);
    }
  }
  EXPECT_EQ(after.GetRed(15, 15), before.GetRed(15, 15));
  EXPECT_EQ(after.GetRed(4, 4), before.GetRed(4, 4));
}

// Alpha 128 of 255 is about 0.502, which over black turns green 200 into about 100 and blue 50
// into about 25. The tolerance of 2 leaves room for rounding.
TEST_F(SpriteDrawing, HalfAlphaBlendsHalfway) {
  CgdipSprite sprite(numberedSheet(), 7, 2);
  wxImage black(40, 40);
  wxBitmap target(black, 24);
  {
    wxMemoryDC dc(target);
    sprite.drawFrame(dc, 0, 0, 0, 128);
  }
  const wxImage after = target.ConvertToImage();
  EXPECT_NEAR(after.GetGreen(3, 3), 100, 2);
  EXPECT_NEAR(after.GetBlue(3, 3), 25, 2);
}

TEST_F(SpriteDrawing, HalfScaleDrawsHalfTheSize) {
  CgdipSprite sprite(numberedSheet(), 7, 2);
  // The scale is a percentage, and the scaled sizes are those of the whole sheet: 70 x 20 becomes
  // 35 x 10. A frame shrinks to 5 x 5 and covers 10 to 14 here, so (16, 16) stays background.
  sprite.setScale(50);
  EXPECT_EQ(sprite.scaledWidth(), 35);
  EXPECT_EQ(sprite.scaledHeight(), 10);
  wxBitmap target = patterned();
  const wxImage before = target.ConvertToImage();
  {
    wxMemoryDC dc(target);
    sprite.drawFrame(dc, 10, 10, 3, 255);
  }
  const wxImage after = target.ConvertToImage();
  EXPECT_EQ(after.GetRed(12, 12), 30);
  EXPECT_EQ(after.GetGreen(14, 14), 200);
  EXPECT_EQ(after.GetRed(16, 16), before.GetRed(16, 16));
}

// saveAndDraw comes first, since it keeps the background that the first moveTo has to put back.
// The pixel (10, 10) was covered only by the first drawing and (21, 22) is the last corner of the
// third, so each would show a trace left behind.
TEST_F(SpriteDrawing, MovesLeaveNoTraceAndRestoringGivesTheScreenBack) {
  CgdipSprite sprite(numberedSheet(), 7, 2);
  wxBitmap target = patterned();
  const wxImage original = target.ConvertToImage();
  {
    wxMemoryDC dc(target);
    sprite.saveAndDraw(dc, 10, 10, 4, 255);
    sprite.moveTo(dc, 11, 10, 4, 255);  // overlapping: composed off screen
    sprite.moveTo(dc, 12, 13, 4, 255);
    sprite.moveTo(dc, 40, 25, 4, 255);  // apart
  }
  wxImage shown = target.ConvertToImage();
  EXPECT_EQ(shown.GetRed(45, 30), 40);
  EXPECT_EQ(shown.GetRed(10, 10), original.GetRed(10, 10)) << "trace of the first drawing";
  EXPECT_EQ(shown.GetGreen(21, 22), original.GetGreen(21, 22));
  {
    wxMemoryDC dc(target);
    sprite.restoreBackground(dc, 4);
  }
  EXPECT_TRUE(samePixels(target.ConvertToImage(), original));
}

TEST_F(SpriteDrawing, GreyDrawingIsDesaturated) {
  CgdipSprite sprite(numberedSheet(), 7, 2);
  wxBitmap target = patterned();
  {
    wxMemoryDC dc(target);
    sprite.saveAndDrawGrey(dc, 0, 0, 1);
  }
  const wxImage after = target.ConvertToImage();
  // Frame 1 gives 3 + 118 + 5.5 = 126.5, which rounds to 127 for all three channels.
  const int grey = static_cast<int>(std::lround(0.3 * 10 + 0.59 * 200 + 0.11 * 50));
  EXPECT_EQ(after.GetRed(5, 5), grey);
  EXPECT_EQ(after.GetGreen(5, 5), grey);
  EXPECT_EQ(after.GetBlue(5, 5), grey);
}

// The sprite is still built when its sheet cannot be loaded, with sizes of 0. Each drawing call
// must then return without touching the bitmap.
TEST_F(SpriteDrawing, ASheetThatFailedToLoadDrawsNothing) {
  CgdipSprite sprite(999999, 7, 2);
  EXPECT_FALSE(sprite.isLoaded());
  EXPECT_EQ(sprite.frameWidth(), 0);
  EXPECT_EQ(sprite.scaledWidth(), 0);
  wxBitmap target = patterned();
  const wxImage before = target.ConvertToImage();
  {
    wxMemoryDC dc(target);
    sprite.drawFrame(dc, 0, 0, 9, 255);
    sprite.saveAndDraw(dc, 0, 0, 9, 255);
    sprite.saveAndDrawGrey(dc, 0, 0, 9);
    sprite.moveTo(dc, 3, 3, 9, 255);
    sprite.restoreBackground(dc, 9);
  }
  EXPECT_TRUE(samePixels(target.ConvertToImage(), before));
  CGdiPlusBitmapResource png;
  EXPECT_FALSE(png.load(999999));
  EXPECT_FALSE(png.isLoaded());
  const unsigned char junk[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
  EXPECT_FALSE(png.loadFromMemory(junk));
}

TEST_F(SpriteDrawing, BitmapSpriteLeavesItsCornerColourOut) {
  wxImage sheet(20, 10);
  sheet.SetRGB(wxRect(0, 0, 20, 10), 255, 0, 255);  // the transparent colour
  sheet.SetRGB(wxRect(12, 2, 6, 6), 0, 0, 200);      // frame 1's picture
  CSprite sprite(sheet, 2, 1);
  wxBitmap target = patterned();
  const wxImage before = target.ConvertToImage();
  {
    wxMemoryDC dc(target);
    // The frame number comes before the DC here, unlike in drawFrame. Frame 1 starts at x = 10 of
    // the sheet, so its picture lands on 32 to 37 across and 22 to 27 down; (30, 20) falls on the
    // left-out colour.
    sprite.drawTransparent(1, dc, 30, 20);
  }
  const wxImage after = target.ConvertToImage();
  EXPECT_EQ(after.GetBlue(33, 23), 200);
  EXPECT_EQ(after.GetRed(30, 20), before.GetRed(30, 20));
}

TEST_F(SpriteDrawing, ArrowLineIsOpaqueAlongItsLength) {
  wxImage white(60, 30);
  white.SetRGB(wxRect(0, 0, 60, 30), 255, 255, 255);
  wxBitmap target(white, 24);
  {
    wxMemoryDC dc(target);
    // Declared after the DC and so destroyed before it, which completes the drawing while the
    // bitmap is still selected.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    ASSERT_TRUE(gc);
    drawArrowLine(*gc, wxColour(0, 0, 255, 40), 4, 5, 15, 55, 15);
  }
  const wxImage after = target.ConvertToImage();
  EXPECT_EQ(after.GetBlue(20, 15), 255);
  // If alpha 40 were used, red would fall only from 255 to about 215 instead of 0.
  EXPECT_EQ(after.GetRed(20, 15), 0) << "the colour's own alpha is ignored";
  EXPECT_EQ(after.GetRed(20, 2), 255);
  EXPECT_EQ(after.GetRed(50, 15), 0) << "the head is filled";
}

}  // namespace
}  // namespace zm
