#include "player/windows/clock_face.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/font.h>
#include <wx/image.h>

#include "cc_engine/game/game_clock_view.h"
#include "player/imaging/pixel_helpers.h"
#include "player/text/display_text.h"
#include "player/windows/board_background.h"
#include "player/windows/clock_text.h"

namespace zm {
namespace {

constexpr unsigned bit(Segment s) { return 1u << s; }

constexpr std::array<unsigned, 10> kDigitSegments = {
    bit(kTop) | bit(kUpperLeft) | bit(kUpperRight) | bit(kLowerLeft) | bit(kLowerRight) | bit(kBottom),
    bit(kUpperRight) | bit(kLowerRight),
    bit(kTop) | bit(kUpperRight) | bit(kLowerLeft) | bit(kBottom) | bit(kMiddle),
    bit(kTop) | bit(kUpperRight) | bit(kLowerRight) | bit(kBottom) | bit(kMiddle),
    bit(kUpperLeft) | bit(kUpperRight) | bit(kLowerRight) | bit(kMiddle),
    bit(kTop) | bit(kUpperLeft) | bit(kMiddle) | bit(kLowerRight) | bit(kBottom),
    bit(kTop) | bit(kUpperLeft) | bit(kMiddle) | bit(kLowerLeft) | bit(kLowerRight) | bit(kBottom),
    bit(kTop) | bit(kUpperRight) | bit(kLowerRight),
    0x7F,
    bit(kTop) | bit(kUpperLeft) | bit(kUpperRight) | bit(kLowerRight) | bit(kBottom) | bit(kMiddle),
};

const std::array<SegmentShape, kSegmentCount> kSegmentShapes = {{
    {4, {{{0, 1}, {40, 1}, {33, 8}, {7, 8}}}},
    {4, {{{0, 3}, {0, 31}, {7, 24}, {7, 10}}}},
    {4, {{{33, 10}, {40, 3}, {40, 31}, {33, 24}}}},
    {4, {{{0, 33}, {0, 64}, {7, 57}, {7, 40}}}},
    {4, {{{40, 33}, {33, 40}, {33, 57}, {40, 64}}}},
    {4, {{{0, 66}, {7, 59}, {33, 59}, {40, 66}}}},
    {6, {{{2, 32}, {6, 36}, {34, 36}, {38, 32}, {34, 28}, {6, 28}}}},
}};

constexpr std::array<int, 6> kDigitColumns = {13, 58, 115, 160, 215, 260};

const wxColour kDigitColour(kDigitGrey, kDigitGrey, kDigitGrey);

void drawDigit(wxDC& dc, int position, int row, int value, int w, int h) {
  const wxPoint origin = digitOrigin(position, row, w, h);
  const unsigned lit = litSegments(value);
  for (int s = 0; s < kSegmentCount; ++s) {
    if ((lit & (1u << s)) == 0) continue;
    const SegmentShape& shape = kSegmentShapes[s];
    wxPoint points[6];
    for (int i = 0; i < shape.count; ++i) points[i] = scaledSegmentPoint(shape.points[i], origin, w, h);
    dc.DrawPolygon(shape.count, points);
  }
}

void drawRow(wxDC& dc, const cc::THorloge& clock, int side, int row, int w, int h) {
  int hours = 0, minutes = 0, seconds = 0;
  clock.getHMS(side, hours, minutes, seconds);
  const int digits[6] = {hours / 10, hours % 10, minutes / 10, minutes % 10, seconds / 10, seconds % 10};
  for (int p = 0; p < 6; ++p) drawDigit(dc, p + 1, row, digits[p], w, h);
}

void drawDots(wxDC& dc, int w, int h) {
  for (const int m0 : {35, 106}) {
    for (const int k : {103, 204}) {
      for (const int m : {m0, m0 + 13}) {
        const int x = (7 * w / 311) / 2 + k * w / 311;
        const int y = (7 * h / 160) / 2 + m * h / 160;
        dc.DrawRectangle(x - w / 120, y - h / 60, w / 60, h / 30);
      }
    }
  }
}

void drawLabels(wxDC& dc, int top, int h) {
  const int height = 6 * h / 72;
  wxFont font(wxFontInfo(wxSize(0, height > 0 ? height : 1)).FaceName("Arial").Bold().Italic());
  dc.SetFont(font);
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  dc.SetTextForeground(kDigitColour);
  dc.DrawText(displayText(clockSideName(top)), 10, 2 * h / 180);
  dc.DrawText(displayText(clockSideName(1 - top)), 10, 29 * h / 60);
}

void drawBevel(wxImage& image, int w, int h) {
  const wxColour light(220, 220, 220), dark(80, 80, 80);
  for (int i = 1; i <= 6; ++i) {
    const int f = 165 * i / 7 + 90;
    blendPixels(image, light, f, {i, i}, {w, i});
    blendPixels(image, light, f, {i, i}, {i, h - i});
    blendPixels(image, dark, f, {w - i, i}, {w - i, h - i});
    blendPixels(image, dark, f, {i, h - i}, {w - i + 1, h - i});
  }
}

}  // namespace

unsigned litSegments(int value) {
  return value >= 0 && value < static_cast<int>(kDigitSegments.size()) ? kDigitSegments[value] : 0;
}

wxPoint digitOrigin(int position, int row, int w, int h) {
  return {kDigitColumns.at(position - 1) * w / 311, (row == 1 ? 19 : 103) * h / 180};
}

wxPoint scaledSegmentPoint(wxPoint point, wxPoint origin, int w, int h) {
  return {point.x * w / 311 + origin.x, point.y * h / 180 + origin.y};
}

wxBitmap drawClockFace(const cc::THorloge& clock, bool rotation, std::uint32_t boardType, int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  wxBitmap bitmap(w, h, 24);
  {
    wxMemoryDC dc(bitmap);
    drawBoardBackground(dc, boardType, w, h);
    dc.SetPen(*wxTRANSPARENT_PEN);

    const int top = topClockSide(rotation);
    dc.SetBrush(wxBrush(kDigitColour));
    drawRow(dc, clock, top, 1, w, h);
    drawRow(dc, clock, 1 - top, 2, w, h);
    drawDots(dc, w, h);
    drawLabels(dc, top, h);

    dc.SetPen(wxPen(*wxBLACK, 3));
    const wxPoint frame[5] = {{0, 0}, {0, h - 1}, {w - 1, h - 1}, {w - 1, 0}, {0, 0}};
    dc.DrawLines(5, frame);
  }
  wxImage image = bitmap.ConvertToImage();
  drawBevel(image, w, h);
  return wxBitmap(image, 24);
}

}  // namespace zm
