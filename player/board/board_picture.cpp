/*
 * Renders the still part of the board into one bitmap. Work on pixels (background, ornament,
 * shadows, bevel) is done on a wxImage, while strokes and text need a device context on a bitmap,
 * so buildBoardPicture converts between the two as it goes. The steps run from bottom to top, each
 * painting over the one before, and the shadows and the strokes share a single list of grid
 * segments. The players' line is made from a game header beforehand and reaches the lettering
 * through the inputs.
 */
#include "player/board/board_picture.h"

#include <algorithm>
#include <vector>

#include <wx/dcmemory.h>
#include <wx/pen.h>

#include "cc_engine/records/game_info/game_header_type.h"
#include "cc_engine/records/game_info/move_comment_type.h"
#include "cc_engine/records/notation/pinyin_names.h"
#include "player/imaging/pictures.h"
#include "player/imaging/pixel_helpers.h"
#include "player/imaging/text_in_font.h"
#include "player/text/code_page.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

constexpr int kRiverOrnament = 250;
const wxColour kLineColour(40, 40, 40);
const wxColour kShadowColour(0, 0, 0);
// Opacity of the shadow beside vertical and horizontal lines.
constexpr int kVerticalShadowOpacity = 50;
constexpr int kHorizontalShadowOpacity = 70;

wxColour toWx(Rgb c) { return wxColour(c.r, c.g, c.b); }

// Stops at the first NUL or at the field's end, so a field filled to its last byte without a
// terminator is read whole and not past its end.
std::string fieldText(const char* field, std::size_t size) {
  return std::string(field, std::find(field, field + size, '\0'));
}

// Sizes are cut to whole pixels: 33 pixels at 50 percent become 16. The floor of 1 keeps a tiny
// percentage from asking for an image of no size. An invalid image is handed back as it came.
wxImage scaled(const wxImage& image, int percent) {
  if (!image.IsOk() || percent == 100) return image;
  const int w = std::max(1, image.GetWidth() * percent / 100);
  const int h = std::max(1, image.GetHeight() * percent / 100);
  return image.Scale(w, h, wxIMAGE_QUALITY_HIGH);
}

// A textureId of 0 or more overrides the board type's own texture, and an id of 0 means none. The
// size tests also guard the tiling loops, which step by the tile's width and height and would
// never end on a zero. `textured` is set on both paths, as the lettering picks its label colour by
// it.
void fillBackground(wxImage& picture, int boardType, int textureId, bool& textured) {
  CGdiPlusBitmapResource texture;
  const int id = textureId >= 0 ? textureId : boardBitmapId(boardType);
  textured = id != 0 && texture.load(id) && texture.image().GetWidth() > 0 &&
             texture.image().GetHeight() > 0;
  if (!textured) {
    const Rgb c = plainBoardColour(boardType);
    picture.SetRGB(wxRect(0, 0, picture.GetWidth(), picture.GetHeight()), c.r, c.g, c.b);
    return;
  }
  const wxImage& tile = texture.image();
  // Tiling starts at the top left corner; Paste cuts the last column and row at the picture's
  // edge.
  for (int y = 0; y < picture.GetHeight(); y += tile.GetHeight()) {
    for (int x = 0; x < picture.GetWidth(); x += tile.GetWidth()) picture.Paste(tile, x, y);
  }
}

void drawRiverOrnament(wxImage& picture, const BoardGeometry& g) {
  CGdiPlusBitmapResource river;
  if (!river.load(kRiverOrnament)) return;
  // Drawn in proportion to the cell: a board smaller than its size's own
  // (the database's preview) gets a smaller text, whole between its banks.
  const int scale = ornamentScaleOf(g.boardSize) * g.cell / cellSizeOf(g.boardSize);
  // With an ornament scale of 100, a cell of 30 where the size's own is 60 gives 50 percent. The
  // floor of 1 covers a division that came down to 0.
  wxImage ornament = scaled(river.image(), std::max(scale, 1));
  // Blending works through an alpha channel, so an ornament without one is given it first.
  if (!ornament.HasAlpha()) ornament.InitAlpha();
  const int s = g.cell;
  // Centred on the fifth file and halfway between rows 5 and 6, the two banks of the river; 11 * s
  // / 2 is five and a half cells in whole numbers.
  picture.Paste(ornament, 5 * s - ornament.GetWidth() / 2,
                11 * s / 2 + g.top - ornament.GetHeight() / 2, wxIMAGE_ALPHA_BLEND_COMPOSE);
}

// Every thin line of the grid: the ten ranks, the inner files broken by the
// river, the palace diagonals, the corner marks and the two outer files.
std::vector<Segment> gridSegments(const BoardGeometry& g) {
  // Files stand at x = col * s for 1 to 9, rows at y = t + row * s for 1 to 10. With a cell of 60
  // and a top of 0 the river lies between y = 300 and y = 360.
  const int s = g.cell, t = g.top;
  std::vector<Segment> lines;
  for (int row = 1; row <= 10; ++row) lines.push_back({{s, t + row * s}, {9 * s, t + row * s}});
  for (int col = 2; col <= 8; ++col) {
    lines.push_back({{col * s, t + s}, {col * s, t + 5 * s}});
    lines.push_back({{col * s, t + 6 * s}, {col * s, t + 10 * s}});
  }
  lines.push_back({{4 * s, t + s}, {6 * s, t + 3 * s}});
  lines.push_back({{4 * s, t + 3 * s}, {6 * s, t + s}});
  lines.push_back({{4 * s, t + 8 * s}, {6 * s, t + 10 * s}});
  lines.push_back({{4 * s, t + 10 * s}, {6 * s, t + 8 * s}});
  for (const Segment& mark : cornerMarkSegments(g)) lines.push_back(mark);
  lines.push_back({{s, t + s}, {s, t + 10 * s}});
  lines.push_back({{9 * s, t + s}, {9 * s, t + 10 * s}});
  return lines;
}

// A dark strip twice the pen wide right of each vertical line and below each
// horizontal one, so the lines seem to stand off the board.
void drawShadows(wxImage& picture, const std::vector<Segment>& lines, int thin) {
  const int strip = 2 * thin;
  for (const Segment& line : lines) {
    const bool vertical = line.from.x == line.to.x;
    const bool horizontal = line.from.y == line.to.y;
    // The two flags are equal for a slanted line (both false) and also for one of no length (both
    // true).
    if (vertical == horizontal) continue;  // slanted lines cast none
    const int opacity = vertical ? kVerticalShadowOpacity : kHorizontalShadowOpacity;
    // The weight is counted out of 256: 206 beside vertical lines, 186 below horizontal ones.
    const int keep = 256 - opacity;
    for (int k = 1; k <= strip; ++k) {
      if (vertical) {
        const int y0 = std::min(line.from.y, line.to.y), y1 = std::max(line.from.y, line.to.y);
        // Both ends move along with k, so the strip runs off diagonally. For a thin pen of 1, a
        // vertical line at x = 60 from y = 60 to 300 gets x = 61 from 61 to 301 and x = 62 from 62
        // to 302.
        blendPixels(picture, kShadowColour, keep, {line.from.x + k, y0 + k}, {line.from.x + k, y1 + k});
      } else {
        const int x0 = std::min(line.from.x, line.to.x), x1 = std::max(line.from.x, line.to.x);
        blendPixels(picture, kShadowColour, keep, {x0 + k, line.from.y + k}, {x1 + k, line.from.y + k});
      }
    }
  }
}

void drawLines(wxDC& dc, const BoardGeometry& g, const std::vector<Segment>& lines) {
  const PenWidths pens = penWidthsOf(g.cell);
  dc.SetPen(wxPen(kLineColour, pens.thin));
  for (const Segment& line : lines) dc.DrawLine(line.from.x, line.from.y, line.to.x, line.to.y);
  const int s = g.cell, t = g.top;
  dc.SetPen(wxPen(kLineColour, pens.thick));
  // Without the transparent brush the border rectangle would be filled and hide the grid just
  // drawn.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  // The border's path runs 6 pixels outside the outer lines on every side: from s - 6 a width of 8
  // * s + 13 ends at 9 * s + 6, and the height likewise at t + 10 * s + 6.
  dc.DrawRectangle(s - 6, t + s - 6, 8 * s + 13, 9 * s + 13);
  dc.SetPen(wxNullPen);
  dc.SetBrush(wxNullBrush);
}

// Light top and left edges, dark bottom and right ones, fading inwards.
void drawBevel(wxImage& picture, int cell) {
  // A cell of 60 gives n = 5 and four rings, of strength 123, 156, 189 and 222. A cell under 24
  // gets no bevel, and the division by n is then never reached.
  const int n = cell / 12;
  const int w = picture.GetWidth(), h = picture.GetHeight();
  const wxColour light(240, 240, 240), dark(80, 80, 80);
  for (int i = 1; i < n; ++i) {
    const int strength = 90 + 165 * i / n;
    blendPixels(picture, light, strength, {i, i}, {w - i, i});
    blendPixels(picture, light, strength, {i, i}, {i, h - i});
    blendPixels(picture, dark, strength, {i, h - 1 - i}, {w - i, h - 1 - i});
    blendPixels(picture, dark, strength, {w - 1 - i, i}, {w - 1 - i, h - i});
  }
}

wxRect toWx(const PixelRect& r) { return wxRect(r.x, r.y, r.width, r.height); }

void drawLettering(wxDC& dc, const BoardPictureInputs& in, bool textured) {
  const BoardGeometry& g = in.geometry;
  const int s = g.cell;
  for (const Label& label : coordinateLabels(g, in.boardCoordinate)) {
    drawTextInFont(dc, toWx(label.box), wxString::FromUTF8(label.text), s / 5, *wxBLACK);
  }
  // The Chinese languages leave the setup label out: it would not fit.
  if (g.setupMode && in.language != kSimplifiedChinese && in.language != kTraditionalChinese) {
    // The language indexes the table directly, so it must be one the table has a row for.
    const wxString text = displayText(std::string_view(txtSetupMode[in.language]),
                                      codePageOfLanguage(in.language));
    drawTextInFont(dc, wxRect(0, 0, 4 * s, 11 * s + g.top), text, s / 4,
                   toWx(labelColourOf(in.boardType, textured)));
  }
  // Serves only as the test for something to tell. The text is composed anew because the names are
  // stored bytes that need converting for display, while the result text is read as UTF-8.
  if (playersLineText(in.players)) {
    const wxString text = gameTextForDisplay(in.players.redPlayer) + " " +
                          wxString::FromUTF8(resultText(in.players.result)) + " " +
                          gameTextForDisplay(in.players.blackPlayer);
    drawTextInFont(dc, wxRect(0, 0, 11 * s, 2 * s / 3), text, s / 5, wxColour(40, 40, 40));
  }
}

}  // namespace

PlayersLine playersLineOf(const cc::GameHeader& header, bool namesInPinyin) {
  PlayersLine line;
  line.redPlayer = fieldText(header.redPlayer, sizeof header.redPlayer);
  line.blackPlayer = fieldText(header.blackPlayer, sizeof header.blackPlayer);
  if (namesInPinyin) {
    line.redPlayer = cc::chineseNameToPinyin(line.redPlayer.c_str());
    line.blackPlayer = cc::chineseNameToPinyin(line.blackPlayer.c_str());
  }
  line.result = header.result;
  return line;
}

std::optional<std::string> playersLineText(const PlayersLine& line) {
  if (line.redPlayer.empty() && line.blackPlayer.empty() && line.result == 0) return std::nullopt;
  // The separating spaces stay when a name is empty, so without a red player the line starts with
  // a space.
  return line.redPlayer + " " + resultText(line.result) + " " + line.blackPlayer;
}

BoardPicture buildBoardPicture(const BoardPictureInputs& in) {
  const BoardGeometry& g = in.geometry;
  const PixelSize size = pictureSizeOf(g);
  wxImage picture(size.width, size.height);
  BoardPicture out;
  fillBackground(picture, in.boardType, in.texture, out.textured);
  // In setup mode the setup label stands in the river: its text would run
  // over the ornament's, so the ornament is left out.
  if (!g.setupMode) drawRiverOrnament(picture, g);
  const std::vector<Segment> lines = gridSegments(g);
  drawShadows(picture, lines, penWidthsOf(g.cell).thin);

  wxBitmap bitmap(picture, 24);
  {
    // The inner block ends the device context's hold on the bitmap before ConvertToImage reads it;
    // the lettering below is scoped the same way before the bitmap is returned.
    wxMemoryDC dc(bitmap);
    drawLines(dc, g, lines);
  }
  picture = bitmap.ConvertToImage();
  drawBevel(picture, g.cell);
  out.bitmap = wxBitmap(picture, 24);
  {
    wxMemoryDC dc(out.bitmap);
    drawLettering(dc, in, out.textured);
  }
  return out;
}

}  // namespace zm
