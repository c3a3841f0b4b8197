/*
 * Decodes embedded PNG and BMP resources into images and draws them, whole or as frames cut from a
 * sheet. A frame number becomes a cell, the cell becomes a picture at the current scale, and that
 * is drawn with its transparency. CgdipSprite also keeps the pixels under its drawings: saving
 * must come before drawing, and a move restores the old place before it saves the new one. The
 * last saved position is a single value shared by all frames of a sprite. Failed loads and missing
 * frames travel as invalid images or empty results, which the drawing methods skip.
 */
#include "player/imaging/pictures.h"

#include <algorithm>
#include <cstdlib>

#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include "player/imaging/pixel_helpers.h"
#include "resources/embedded_resources.h"

namespace zm {

namespace {

// The stream reads the bytes in place and the decoded pixels get their own memory, so the span
// need only live through the call. PNG decoding needs wxWidgets' PNG handler registered
// beforehand.
wxImage imageFromMemory(std::span<const unsigned char> bytes, wxBitmapType type) {
  if (bytes.empty()) return wxImage();
  wxLogNull quiet;  // a damaged picture is simply not loaded
  wxMemoryInputStream in(bytes.data(), bytes.size());
  wxImage image;
  if (!image.LoadFile(in, type)) return wxImage();
  return image;
}

}  // namespace

bool CGdiPlusBitmapResource::load(int pngResource) {
  return loadFromMemory(findResource(ResourceKind::Png, pngResource));
}

bool CGdiPlusBitmapResource::loadFromMemory(std::span<const unsigned char> png) {
  image_ = imageFromMemory(png, wxBITMAP_TYPE_PNG);
  return image_.IsOk();
}

// With 4 frames per row, frame 7 is column 3, row 1; with `vertical` and 5 frames per column it is
// column 1, row 2. There is no upper limit here: a frame past the end gets a cell outside the
// sheet, which callers must reject.
std::optional<FrameCell> frameCell(int frame, int sheetWidth, int sheetHeight, int frameWidth,
                                   int frameHeight, bool vertical) {
  if (frame < 0 || frameWidth <= 0 || frameHeight <= 0) return std::nullopt;
  if (vertical) {
    const int perColumn = sheetHeight / frameHeight;
    // A frame taller than the sheet gives 0 per column, which must not reach the division below.
    if (perColumn <= 0) return std::nullopt;
    return FrameCell{frame / perColumn, frame % perColumn};
  }
  const int perRow = sheetWidth / frameWidth;
  if (perRow <= 0) return std::nullopt;
  return FrameCell{frame % perRow, frame / perRow};
}

// ---- CgdipSprite

CgdipSprite::CgdipSprite(int pngResource, int columns, int rows) {
  load(pngResource);
  initialise(columns, rows);
}

CgdipSprite::CgdipSprite(const wxImage& sheet, int columns, int rows) {
  setImage(sheet);
  initialise(columns, rows);
}

// Needs image_ already set, since the frame size comes from it. Counts below 1 become 1 to keep
// the divisions valid, and a remainder is dropped: a sheet 100 wide in 3 columns has frames 33
// wide.
void CgdipSprite::initialise(int columns, int rows) {
  columns_ = std::max(columns, 1);
  rows_ = std::max(rows, 1);
  frameWidth_ = isLoaded() ? image_.GetWidth() / columns_ : 0;
  frameHeight_ = isLoaded() ? image_.GetHeight() / rows_ : 0;
}

void CgdipSprite::setScale(int percent) {
  percent = std::clamp(percent, 1, 1000);
  // An unchanged scale keeps the saved background, so a sprite on screen can still be moved.
  if (percent == scale_) return;
  scale_ = percent;
  background_ = wxBitmap();  // the cells change size
  // Without a last position the next moveTo saves and draws afresh instead of restoring a cell of
  // the old size.
  last_.reset();
}

// The whole sheet is scaled in one division, so this can exceed the sum of the drawn frames: two
// frames 33 wide at 50 percent are drawn 16 wide each, but the sheet gives 33.
int CgdipSprite::scaledWidth() const { return isLoaded() ? image_.GetWidth() * scale_ / 100 : 0; }
int CgdipSprite::scaledHeight() const { return isLoaded() ? image_.GetHeight() * scale_ / 100 : 0; }

std::optional<FrameCell> CgdipSprite::cellOf(int frame) const {
  if (!isLoaded()) return std::nullopt;
  const auto cell = frameCell(frame, image_.GetWidth(), image_.GetHeight(), frameWidth_,
                              frameHeight_, vertical_);
  // Rejects what frameCell lets through: in a sheet of 4 x 3, frame 12 would be row 3.
  if (!cell || cell->column >= columns_ || cell->row >= rows_) return std::nullopt;
  return cell;
}

wxImage CgdipSprite::frameImage(int frame) const {
  const auto cell = cellOf(frame);
  if (!cell) return wxImage();
  wxImage picture = image_.GetSubImage(wxRect(cell->column * frameWidth_, cell->row * frameHeight_,
                                              frameWidth_, frameHeight_));
  // Rescales to the same size as the background cells, so that a saved cell matches the area
  // drawn.
  if (scale_ != 100 && drawnWidth() > 0 && drawnHeight() > 0) {
    picture.Rescale(drawnWidth(), drawnHeight(), wxIMAGE_QUALITY_HIGH);
  }
  return picture;
}

void CgdipSprite::drawImage(wxDC& dc, int x, int y, const wxImage& picture) const {
  if (!picture.IsOk() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0) return;
  dc.DrawBitmap(wxBitmap(picture), x, y, true);
}

void CgdipSprite::drawFrame(wxDC& dc, int x, int y, int frame, int alpha) {
  if (alpha <= 0) return;
  const wxImage picture = frameImage(frame);
  if (!picture.IsOk()) return;
  // Full opacity avoids the copy that withAlpha makes.
  drawImage(dc, x, y, alpha >= 255 ? picture : withAlpha(picture, alpha));
}

// The saved cells are laid out like the sheet but in drawn sizes: for frames of 64 x 64 at 50
// percent, column 2, row 1 lies at (64, 32) and is 32 x 32.
wxRect CgdipSprite::backgroundCell(int frame) const {
  const auto cell = cellOf(frame);
  if (!cell) return wxRect();
  return wxRect(cell->column * drawnWidth(), cell->row * drawnHeight(), drawnWidth(), drawnHeight());
}

void CgdipSprite::ensureBackground() {
  if (background_.IsOk() || drawnWidth() <= 0 || drawnHeight() <= 0) return;
  background_ = wxBitmap(columns_ * drawnWidth(), rows_ * drawnHeight(), 24);
}

// Must run before the frame is drawn, or the sprite itself becomes part of its background.
void CgdipSprite::saveBackground(wxDC& dc, int x, int y, int frame) {
  const wxRect cell = backgroundCell(frame);
  if (cell.IsEmpty()) return;
  ensureBackground();
  wxMemoryDC mem(background_);
  mem.Blit(cell.x, cell.y, cell.width, cell.height, &dc, x, y);
  // A bitmap may be selected into only one memory DC at a time, so it is released for the next
  // user.
  mem.SelectObject(wxNullBitmap);
  last_ = wxPoint(x, y);
}

// Copies the frame's cell to the last saved position, so `frame` must be the one saved there. The
// position is kept, and nothing happens before the first save.
void CgdipSprite::restoreBackground(wxDC& dc, int frame) {
  const wxRect cell = backgroundCell(frame);
  if (cell.IsEmpty() || !last_ || !background_.IsOk()) return;
  wxMemoryDC mem(background_);
  dc.Blit(last_->x, last_->y, cell.width, cell.height, &mem, cell.x, cell.y);
  mem.SelectObject(wxNullBitmap);
}

void CgdipSprite::saveAndDraw(wxDC& dc, int x, int y, int frame, int alpha) {
  saveBackground(dc, x, y, frame);
  drawFrame(dc, x, y, frame, alpha);
}

void CgdipSprite::saveAndDrawGrey(wxDC& dc, int x, int y, int frame) {
  saveBackground(dc, x, y, frame);
  const wxImage picture = frameImage(frame);
  if (!picture.IsOk()) return;
  // Greyed pixels keep the frame's shape: transparent pixels stay out.
  wxImage grey = desaturated(picture);
  if (picture.HasAlpha()) {
    // desaturated makes every pixel opaque, so the frame's own alpha, one byte per pixel, is put
    // back.
    std::copy_n(picture.GetAlpha(), picture.GetWidth() * picture.GetHeight(), grey.GetAlpha());
  }
  drawImage(dc, x, y, grey);
}

void CgdipSprite::moveApart(wxDC& dc, int x, int y, int frame, int alpha) {
  // The old place is restored before its cell takes the new background.
  restoreBackground(dc, frame);
  saveBackground(dc, x, y, frame);
  drawFrame(dc, x, y, frame, alpha);
}

// `frame` must be the frame last saved, because the old place is repaired from that frame's cell.
void CgdipSprite::moveTo(wxDC& dc, int x, int y, int frame, int alpha) {
  const wxRect cell = backgroundCell(frame);
  if (cell.IsEmpty()) return;
  if (!last_ || !background_.IsOk()) {
    saveAndDraw(dc, x, y, frame, alpha);
    return;
  }
  const wxPoint old = *last_;
  const int w = cell.width;
  const int h = cell.height;
  // At a distance of exactly one width or height the two places share no pixel, so they can be
  // handled separately.
  if (std::abs(x - old.x) >= w || std::abs(y - old.y) >= h) {
    moveApart(dc, x, y, frame, alpha);
    return;
  }
  // The smallest rectangle around both places: a 40 x 40 frame going from (100, 100) to (110, 95)
  // gives (100, 95), 50 x 45.
  const wxRect area(std::min(x, old.x), std::min(y, old.y), w + std::abs(x - old.x),
                    h + std::abs(y - old.y));
  wxBitmap work(area.width, area.height, 24);
  {
    wxMemoryDC workDc(work);
    workDc.Blit(0, 0, area.width, area.height, &dc, area.x, area.y);
    wxMemoryDC backDc(background_);
    // Erases the sprite from the copy. This has to precede the next blit, which overwrites the
    // same cell with the clean background of the new place; only then may the frame be drawn.
    workDc.Blit(old.x - area.x, old.y - area.y, w, h, &backDc, cell.x, cell.y);
    backDc.Blit(cell.x, cell.y, w, h, &workDc, x - area.x, y - area.y);
    backDc.SelectObject(wxNullBitmap);
    drawFrame(workDc, x - area.x, y - area.y, frame, alpha);
    dc.Blit(area.x, area.y, area.width, area.height, &workDc, 0, 0);
  }
  // This path does not go through saveBackground, so it records the position itself.
  last_ = wxPoint(x, y);
}

// ---- CDIBitmap and CSprite

bool CDIBitmap::loadFromResource(int bitmapResource) {
  image_ = imageFromMemory(findResource(ResourceKind::Bitmap, bitmapResource), wxBITMAP_TYPE_BMP);
  return image_.IsOk();
}

void CDIBitmap::setImage(const wxImage& image) { image_ = image; }

// Copies a part of the picture unscaled and without using a mask, so a CSprite's mask colour is
// painted too.
void CDIBitmap::draw(wxDC& dc, int x, int y, int width, int height, int sourceX, int sourceY) const {
  if (!isLoaded()) return;
  wxBitmap bitmap(image_);
  wxMemoryDC mem(bitmap);
  dc.Blit(x, y, width, height, &mem, sourceX, sourceY);
}

CSprite::CSprite(int bitmapResource, int columns, int rows) : CDIBitmap(bitmapResource) {
  buildMask(columns, rows);
}

CSprite::CSprite(const wxImage& sheet, int columns, int rows) {
  setImage(sheet);
  buildMask(columns, rows);
}

void CSprite::buildMask(int columns, int rows) {
  if (!isLoaded()) return;
  frameWidth_ = image_.GetWidth() / std::max(columns, 1);
  frameHeight_ = image_.GetHeight() / std::max(rows, 1);
  // The mask holds for the whole sheet: any pixel of exactly this colour is transparent, even
  // inside a figure. Setting it unshares the pixel data, so the caller's sheet is unchanged.
  image_.SetMaskColour(image_.GetRed(0, 0), image_.GetGreen(0, 0), image_.GetBlue(0, 0));
}

void CSprite::drawTransparent(int frame, wxDC& dc, int x, int y) const {
  if (!isLoaded()) return;
  const auto cell = frameCell(frame, image_.GetWidth(), image_.GetHeight(), frameWidth_,
                              frameHeight_, vertical_);
  if (!cell) return;
  const wxRect r(cell->column * frameWidth_, cell->row * frameHeight_, frameWidth_, frameHeight_);
  // The column and row counts are not stored, so the limit is checked in pixels; GetRight and
  // GetBottom are the last pixels inside the frame.
  if (r.GetRight() >= image_.GetWidth() || r.GetBottom() >= image_.GetHeight()) return;
  dc.DrawBitmap(wxBitmap(image_.GetSubImage(r)), x, y, true);
}

// ---- helpers

void drawArrowLine(wxGraphicsContext& gc, const wxColour& colour, double width, double x1,
                   double y1, double x2, double y2) {
  // Alpha is dropped because the shaft's round cap overlaps the head, and a translucent colour
  // would be darker there.
  const wxColour opaque(colour.Red(), colour.Green(), colour.Blue());
  const auto head = arrowHead(x1, y1, x2, y2, width);
  // The shaft stops where the head begins, so the tip stays sharp.
  const double baseX = (head[1].m_x + head[2].m_x) / 2;
  const double baseY = (head[1].m_y + head[2].m_y) / 2;
  gc.SetPen(gc.CreatePen(wxGraphicsPenInfo(opaque, width).Cap(wxCAP_ROUND)));
  gc.StrokeLine(x1, y1, baseX, baseY);
  gc.SetPen(wxNullGraphicsPen);
  gc.SetBrush(gc.CreateBrush(wxBrush(opaque)));
  wxGraphicsPath path = gc.CreatePath();
  path.MoveToPoint(head[0]);
  path.AddLineToPoint(head[1]);
  path.AddLineToPoint(head[2]);
  path.CloseSubpath();
  gc.FillPath(path);
}

std::vector<wxBitmap> loadToolbarImages(int bitmapResource, int width, int height, int count) {
  std::vector<wxBitmap> out;
  CDIBitmap strip(bitmapResource);
  if (!strip.isLoaded() || width <= 0 || height <= 0) return out;
  wxImage image = strip.image().Copy();
  mapToolbarBackground(image, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
  // May return fewer pictures than asked for: a strip 100 wide holds 6 of width 16.
  const int available = std::min(count, image.GetWidth() / width);
  for (int i = 0; i < available; ++i) {
    wxImage button = image.GetSubImage(wxRect(i * width, 0, width, std::min(height, image.GetHeight())));
    // A strip that is too low is padded below; with no fill colour given, wxImage makes the added
    // area transparent through a mask.
    if (button.GetHeight() < height) button.Resize(wxSize(width, height), wxPoint(0, 0));
    out.emplace_back(button);
  }
  return out;
}

}  // namespace zm
