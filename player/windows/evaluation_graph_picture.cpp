/*
 * Renders one snapshot of the game into a fresh 24-bit bitmap. currentGraphGame() gathers the
 * snapshot, and drawEvaluationGraph() derives a single scale from it, so that texts, zero line and
 * curves agree on where a score lies. The work alternates between device contexts, for lines and
 * text, and wxImage, for blending pixels. Later steps paint over earlier ones, so their order
 * shapes the picture.
 */
#include "player/windows/evaluation_graph_picture.h"

#include <algorithm>

#include <wx/dcmemory.h>
#include <wx/image.h>

#include "cc_engine/game/game_view.h"
#include "cc_engine/position/ply_record.h"
#include "cc_engine/records/game_info/move_comment_type.h"
#include "player/imaging/pixel_helpers.h"
#include "player/services/shown_ply.h"
#include "player/windows/board_background.h"

namespace zm {

namespace {

constexpr int kPenWidth = 3;
constexpr int kPanelWash = 140;  // opacity of the white over the panel

// Centres vertically too, so a rectangle of height 0 puts the text's middle on its y.
void drawCentred(wxDC& dc, const std::string& text, const wxRect& rect, const wxColour& colour) {
  dc.SetTextForeground(colour);
  dc.DrawLabel(wxString::FromUTF8(text), rect, wxALIGN_CENTER);
}

void drawPanelTexts(wxDC& dc, const GraphGame& game, const GraphScale& scale, const GraphArea& area) {
  const GraphPanelTexts t = graphPanelTexts(game.plies, game.shownPly, game.startSide, scale);
  dc.SetFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
  dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  drawCentred(dc, t.red, wxRect(0, 15, kGraphPanelWidth, 15), kGraphRedColour);
  drawCentred(dc, t.blue, wxRect(0, 30, kGraphPanelWidth, 15), kGraphBlueColour);
  drawCentred(dc, t.move, wxRect(0, 50, kGraphPanelWidth, 15), *wxBLACK);
  drawCentred(dc, t.max, wxRect(0, 0, kGraphPanelWidth, 20), *wxBLACK);
  drawCentred(dc, t.min, wxRect(0, area.height - 20, kGraphPanelWidth, 20), *wxBLACK);
  // The "0" stands 20 pixels above the zero line, at the panel's left.
  drawCentred(dc, "0", wxRect(0, graphZeroY(area, scale) - 20, 20, 0), *wxBLACK);
}

// One side's curve from the zero line at the panel's edge through its moves.
void drawCurve(wxDC& dc, const GraphGame& game, const GraphScale& scale, const GraphArea& area, bool red) {
  const wxColour& colour = red ? kGraphRedColour : kGraphBlueColour;
  const wxColour& dotColour = red ? kGraphBlueColour : kGraphRedColour;
  const wxPen pen(colour, kPenWidth);
  const wxPen axis(kGraphAxisColour, kPenWidth);
  const int length = static_cast<int>(game.plies.size());
  wxPoint from(kGraphPanelWidth, graphZeroY(area, scale));
  for (int k = 0; k < length; ++k) {
    // k counts both sides' plies, so a skipped ply still takes up its place along x and the two
    // curves stay aligned.
    if (isRedPly(k, game.startSide) != red) continue;
    const wxPoint to(graphPlyX(area, k, length),
                     graphScoreY(area, scale, game.plies[static_cast<std::size_t>(k)].score));
    dc.SetPen(pen);
    dc.DrawLine(from, to);
    from = to;
    // marks may be shorter than plies; a ply without an entry counts as unmarked.
    const std::uint8_t mark = static_cast<std::size_t>(k) < game.marks.size() ? game.marks[k] : 0;
    // from has already moved on, so leaving here skips just the dot and no piece of the curve.
    if (mark != cc::MarkBlunder && mark != cc::MarkMistake) continue;
    const int radius = mark == cc::MarkBlunder ? kBlunderDotRadius : kMistakeDotRadius;
    // A dot below the window is drawn at its bottom edge instead.
    const int y = to.y > area.height ? area.height - 5 : to.y;
    dc.SetPen(axis);
    dc.SetBrush(wxBrush(dotColour));
    dc.DrawEllipse(to.x - radius, y - radius, 2 * radius, 2 * radius);
  }
}

void drawBevel(wxImage& image, const GraphArea& area) {
  const wxColour light(220, 220, 220), dark(80, 80, 80);
  const int w = area.width, h = area.height;
  for (int i = 1; i <= 3; ++i) {
    // Integer division gives 131, 172 and 213 for i = 1, 2 and 3, so the factor rises with each
    // step inward.
    const int f = 165 * i / 4 + 90;
    blendPixels(image, light, f, {i, i}, {w, i});
    blendPixels(image, light, f, {i, i}, {i, h - i});
    blendPixels(image, dark, f, {w - i, i}, {w - i, h - i});
    blendPixels(image, dark, f, {i, h - i}, {w - i + 1, h - i});
  }
}

}  // namespace

// plies is a span and owns nothing, while marks is a copy: use the result before the game changes.
GraphGame currentGraphGame() {
  GraphGame game;
  const int length = std::clamp(cc::gameView().length, 0, cc::kGamePlies);
  game.plies = cc::gameView().record.first(static_cast<std::size_t>(length));
  // A move's mark is kept with the position it led to; the game's last ply
  // may have no entry of its own.
  game.marks.resize(static_cast<std::size_t>(length));
  // Ply 0 takes its mark from comments[1]. Plies whose entry would lie past the comments keep the
  // 0 that resize() gave them.
  for (int k = 0; k < length && k + 1 < cc::kCommentPlies; ++k) game.marks[k] = cc::gameView().comments[k + 1].mark;
  game.shownPly = shownGamePly();
  game.startSide = cc::gameView().startSide;
  return game;
}

wxBitmap drawEvaluationGraph(const GraphGame& game, std::uint32_t boardType, GraphArea area) {
  // A client area can shrink to 0, but a bitmap needs at least one pixel each way.
  area.width = std::max(area.width, 1);
  area.height = std::max(area.height, 1);
  const GraphScale scale = graphScale(game.plies);
  const int length = static_cast<int>(game.plies.size());
  wxBitmap bitmap(area.width, area.height, 24);
  {
    // The braces end this context's life, which releases the bitmap; it must not be converted
    // while still selected.
    wxMemoryDC dc(bitmap);
    drawBoardBackground(dc, boardType, area.width, area.height);
    dc.SetPen(wxPen(kGraphAxisColour, kPenWidth));
    dc.DrawLine(kGraphPanelWidth, 0, kGraphPanelWidth, area.height);
  }
  {
    wxImage image = bitmap.ConvertToImage();
    // Washed before the texts are drawn, so that they keep their full colour.
    alphaBlendWhite(image, wxRect(0, 0, kGraphPanelWidth, area.height), kPanelWash);
    bitmap = wxBitmap(image, 24);
  }
  {
    wxMemoryDC dc(bitmap);
    const wxPen axis(kGraphAxisColour, kPenWidth);
    dc.SetPen(axis);
    const int zeroY = graphZeroY(area, scale);
    dc.DrawLine(kGraphPanelWidth, zeroY, area.width, zeroY);
    if (const auto x = graphCursorX(area, game.shownPly, length)) dc.DrawLine(*x, 0, *x, area.height);
    drawPanelTexts(dc, game, scale, area);
    drawCurve(dc, game, scale, area, true);
    drawCurve(dc, game, scale, area, false);
  }
  wxImage image = bitmap.ConvertToImage();
  drawBevel(image, area);
  return wxBitmap(image, 24);
}

}  // namespace zm
