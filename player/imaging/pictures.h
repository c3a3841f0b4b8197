// Pictures of the program's own resources: PNG holders, sheets of equally
// sized frames (sprites) drawn with transparency over a saved background, and
// plain bitmaps. A picture that failed to load draws nothing.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include <wx/bitmap.h>
#include <wx/image.h>

class wxDC;
class wxGraphicsContext;

namespace zm {

// Holds one picture, or none.
class CGdiPlusBitmap {
 public:
  virtual ~CGdiPlusBitmap() = default;
  bool isLoaded() const { return image_.IsOk(); }
  const wxImage& image() const { return image_; }

 protected:
  wxImage image_;
};

// A picture read from the program's PNG resources.
class CGdiPlusBitmapResource : public CGdiPlusBitmap {
 public:
  // Drops the current picture; true when the PNG resource was found and read.
  bool load(int pngResource);
  bool loadFromMemory(std::span<const unsigned char> png);
  void setImage(const wxImage& image) { image_ = image; }
};

// Where a frame lies in a sheet: column and row.
struct FrameCell {
  int column = 0;
  int row = 0;
  bool operator==(const FrameCell&) const = default;
};

// Frames are numbered along rows, or along columns when `vertical` is set.
// None for a negative frame or a sheet without frames (a frame size of 0).
std::optional<FrameCell> frameCell(int frame, int sheetWidth, int sheetHeight, int frameWidth,
                                   int frameHeight, bool vertical);

// A sheet of columns x rows frames drawn with alpha over a device context,
// keeping for each frame the area under its last drawing.
class CgdipSprite : public CGdiPlusBitmapResource {
 public:
  CgdipSprite(int pngResource, int columns, int rows);
  CgdipSprite(const wxImage& sheet, int columns, int rows);

  int frameWidth() const { return frameWidth_; }
  int frameHeight() const { return frameHeight_; }
  int scale() const { return scale_; }
  void setScale(int percent);
  bool vertical() const { return vertical_; }
  void setVertical(bool v) { vertical_ = v; }
  int scaledWidth() const;   // the sheet's width at the current scale
  int scaledHeight() const;
  std::optional<wxPoint> lastPosition() const { return last_; }

  std::optional<FrameCell> cellOf(int frame) const;
  // The frame at the current scale (an invalid image for no frame).
  wxImage frameImage(int frame) const;

  // Draws the frame at (x, y), its alpha multiplied by alpha / 255.
  void drawFrame(wxDC& dc, int x, int y, int frame, int alpha);
  void saveBackground(wxDC& dc, int x, int y, int frame);
  void restoreBackground(wxDC& dc, int frame);
  void saveAndDraw(wxDC& dc, int x, int y, int frame, int alpha);
  // As saveAndDraw, the frame desaturated and opaque.
  void saveAndDrawGrey(wxDC& dc, int x, int y, int frame);
  // Moves the sprite from its last position without flicker: when the old
  // and new places overlap, the whole covering area is composed off screen
  // and copied once.
  void moveTo(wxDC& dc, int x, int y, int frame, int alpha);

 private:
  void initialise(int columns, int rows);
  int drawnWidth() const { return frameWidth_ * scale_ / 100; }
  int drawnHeight() const { return frameHeight_ * scale_ / 100; }
  wxRect backgroundCell(int frame) const;
  void ensureBackground();
  void drawImage(wxDC& dc, int x, int y, const wxImage& picture) const;
  void moveApart(wxDC& dc, int x, int y, int frame, int alpha);

  int columns_ = 1, rows_ = 1;
  int frameWidth_ = 0, frameHeight_ = 0;
  int scale_ = 100;
  bool vertical_ = false;
  wxBitmap background_;  // one cell per frame, at the drawn size
  std::optional<wxPoint> last_;
};

// A plain bitmap of the program's resources (BMP).
class CDIBitmap {
 public:
  CDIBitmap() = default;
  explicit CDIBitmap(int bitmapResource) { loadFromResource(bitmapResource); }
  virtual ~CDIBitmap() = default;
  bool loadFromResource(int bitmapResource);
  void setImage(const wxImage& image);
  bool isLoaded() const { return image_.IsOk(); }
  int width() const { return image_.IsOk() ? image_.GetWidth() : 0; }
  int height() const { return image_.IsOk() ? image_.GetHeight() : 0; }
  const wxImage& image() const { return image_; }
  void draw(wxDC& dc, int x, int y, int width, int height, int sourceX, int sourceY) const;

 protected:
  wxImage image_;
};

// A bitmap sheet whose top-left pixel's colour is transparent.
class CSprite : public CDIBitmap {
 public:
  CSprite(int bitmapResource, int columns, int rows);
  CSprite(const wxImage& sheet, int columns, int rows);
  int frameWidth() const { return frameWidth_; }
  int frameHeight() const { return frameHeight_; }
  void setVertical(bool v) { vertical_ = v; }
  void drawTransparent(int frame, wxDC& dc, int x, int y) const;

 private:
  void buildMask(int columns, int rows);
  int frameWidth_ = 0, frameHeight_ = 0;
  bool vertical_ = false;
};

// A line of the given width and opaque colour with a round start and an arrow
// head at its end.
void drawArrowLine(wxGraphicsContext& gc, const wxColour& colour, double width, double x1,
                   double y1, double x2, double y2);

// The `count` button pictures of a toolbar strip, each width x height, with
// the strip's grey background turned into the system's button face.
std::vector<wxBitmap> loadToolbarImages(int bitmapResource, int width, int height, int count);
}  // namespace zm
