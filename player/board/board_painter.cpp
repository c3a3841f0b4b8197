/*
 * Draws the board and what lies on it from pictures prepared beforehand. relayout must run first,
 * and again after a change of style: it fixes the geometry, builds the background and loads the
 * piece frames at their scale. The drawing methods are const and combine those with the scene they
 * are given. drawScene lays down the background, pieces and marks, and drawOverlays then adds
 * arrows and moving pieces, so it has to come second on the same dc.
 */
#include "player/board/board_painter.h"

#include <algorithm>
#include <memory>

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include "cc_engine/position/fixed_tables.h"
#include "player/board/setup_buttons.h"
#include "player/imaging/pictures.h"
#include "player/imaging/pixel_helpers.h"
#include "player/imaging/text_in_font.h"

namespace zm {

namespace {

constexpr int kIronPawnMarker = 276;
constexpr int kRedTurnMarker = 277;
constexpr int kBlackTurnMarker = 278;
const wxColour kMarkColour(20, 20, 240);
const wxColour kMoveNumberColour(10, 0, 0);

// A tiny picture at a low percentage would round to zero pixels, as 3 * 24 / 100 does, so each
// side is kept at 1 or more.
wxImage scaledImage(const wxImage& image, int percent) {
  if (!image.IsOk() || percent == 100) return image;
  return image.Scale(std::max(1, image.GetWidth() * percent / 100),
                     std::max(1, image.GetHeight() * percent / 100), wxIMAGE_QUALITY_HIGH);
}

void drawImageAt(wxDC& dc, const wxImage& image, PixelPoint at, int alpha) {
  if (!image.IsOk() || alpha <= 0) return;
  dc.DrawBitmap(wxBitmap(alpha >= 255 ? image : withAlpha(image, alpha)), at.x, at.y, true);
}

// The frame in grey, keeping its transparent corners.
wxImage greyed(const wxImage& frame) {
  wxImage grey = desaturated(frame);
  // The copy needs an alpha channel on both sides and relies on desaturated keeping the frame's
  // size, since the byte count comes from the frame.
  if (frame.HasAlpha() && grey.HasAlpha()) {
    std::copy_n(frame.GetAlpha(), static_cast<std::size_t>(frame.GetWidth()) * frame.GetHeight(),
                grey.GetAlpha());
  }
  return grey;
}

// The range test keeps an empty square or a bad index away from the table lookup.
bool isPawn(int piece) { return piece >= 1 && piece <= 32 && cc::pieceType[piece] == cc::ptype::Pawn; }

}  // namespace

void BoardPainter::relayout(const BoardStyle& raw, std::uint32_t language, const PlayersLine& players) {
  style_ = clamped(raw);
  // The band is 0 because everything here is drawn in picture coordinates, which start below the
  // toolbars.
  geometry_ = boardGeometry(style_, 0);
  BoardPictureInputs in;
  in.geometry = geometry_;
  in.boardType = style_.boardType;
  in.boardCoordinate = style_.boardCoordinate;
  in.language = language;
  in.players = players;
  picture_ = buildBoardPicture(in);

  CgdipSprite sheet(pieceSheetResourceOf(style_.pieceSet), 7, 2);
  sheet.setScale(pieceScaleOf(style_.pieceSet, style_.boardSize));
  // The size is taken from the frames that load, the last one winning, and stays 0 when none does.
  // pieceCorner centres with this single size, so it relies on the frames being equally large.
  pieceWidth_ = pieceHeight_ = 0;
  for (int frame = 0; frame < 14; ++frame) {
    auto index = static_cast<std::size_t>(frame);
    frames_[index] = sheet.frameImage(frame);
    // The ready bitmap spares a conversion at full opacity; the image is kept as well, because
    // pieceBitmap needs it for other opacities and drawPalette for the grey version.
    opaqueFrames_[index] = frames_[index].IsOk() ? wxBitmap(frames_[index]) : wxBitmap();
    if (frames_[index].IsOk()) {
      pieceWidth_ = frames_[index].GetWidth();
      pieceHeight_ = frames_[index].GetHeight();
    }
  }
  CGdiPlusBitmapResource marker;
  ironPawn_ = marker.load(kIronPawnMarker)
                  ? wxBitmap(scaledImage(marker.image(), ornamentScaleOf(style_.boardSize)))
                  : wxBitmap();
  // Markers given through setTurnMarkers survive a later relayout, because loading happens only
  // while one is missing. They are stored unscaled, unlike the iron-pawn marker, and so don't
  // depend on the board size.
  if (!redMarker_.IsOk() || !blackMarker_.IsOk()) {
    // The program's own markers, unless others were given.
    CGdiPlusBitmapResource red, black;
    if (red.load(kRedTurnMarker) && black.load(kBlackTurnMarker)) setTurnMarkers(red.image(), black.image());
  }
}

void BoardPainter::setTurnMarkers(const wxImage& red, const wxImage& black) {
  redMarker_ = red;
  blackMarker_ = black;
}

// A piece larger than the cell gets a negative offset and sticks out on both sides: 60 pixels in a
// cell of 56 start 2 pixels before the box.
PixelPoint BoardPainter::pieceCorner(int file, int rank) const {
  const PixelPoint box = squareToPixel(geometry_, file, rank);
  return {box.x + (geometry_.cell - pieceWidth_) / 2, box.y + (geometry_.cell - pieceHeight_) / 2};
}

// Returns an invalid bitmap for a frame out of range, including the -1 of spriteFrameOf, or one
// that didn't load, so callers test IsOk before drawing.
wxBitmap BoardPainter::pieceBitmap(int frame, int alpha) const {
  if (frame < 0 || frame >= 14) return wxBitmap();
  const auto index = static_cast<std::size_t>(frame);
  if (!frames_[index].IsOk()) return wxBitmap();
  if (alpha >= 255) return opaqueFrames_[index];
  return wxBitmap(withAlpha(frames_[index], alpha));
}

void BoardPainter::drawPieceSprite(wxDC& dc, int piece, PixelPoint corner, int alpha) const {
  if (alpha <= 0) return;
  const wxBitmap bitmap = pieceBitmap(spriteFrameOf(piece), alpha);
  if (bitmap.IsOk()) dc.DrawBitmap(bitmap, corner.x, corner.y, true);
}

// A last move of 0 means there is none and is ruled out before its squares are compared.
bool BoardPainter::isLastMoveTarget(const BoardScene& scene, int file, int rank) const {
  return scene.lastMove != 0 && cc::moveTo(scene.lastMove) == cc::squareAt(file, rank);
}

bool BoardPainter::isLastMoveOrigin(const BoardScene& scene, int file, int rank) const {
  return scene.lastMove != 0 && cc::moveFrom(scene.lastMove) == cc::squareAt(file, rank);
}

// The rectangle limits only the copy of the background; the pieces are drawn over the whole board
// regardless. noArrows leaves out the turn markers and the move number here, while the arrows
// themselves belong to drawOverlays.
void BoardPainter::drawScene(wxDC& dc, const BoardScene& scene, std::optional<wxRect> rect,
                             bool noArrows) const {
  if (picture_.bitmap.IsOk()) {
    const PixelSize shown = shownAreaOf(geometry_);
    wxRect area = rect.value_or(wxRect(0, 0, shown.width, shown.height));
    // Keeps the copy inside the picture, which may be smaller than the area asked for.
    area.Intersect(wxRect(0, 0, picture_.bitmap.GetWidth(), picture_.bitmap.GetHeight()));
    if (!area.IsEmpty()) {
      wxMemoryDC source;
      source.SelectObjectAsSource(picture_.bitmap);
      dc.Blit(area.x, area.y, area.width, area.height, &source, area.x, area.y);
    }
  }
  for (int file = 0; file < 9; ++file) {
    for (int rank = 0; rank < 10; ++rank) {
      int piece = scene.pieceAt(file, rank);
      int alpha = 255;
      if (const auto& a = scene.animation; a && !a->finished()) {
        // The sliding piece has left its square and not yet reached the
        // target, which still shows what stood there.
        if (a->to == BoardSquare{file, rank}) piece = a->underPiece;
        // The start square is emptied only if it still holds the sliding piece, so a different
        // piece there stays visible. Once emptied, it can show the origin mark below.
        if (a->from == BoardSquare{file, rank} && piece == a->piece) piece = 0;
      }
      const bool heldHere = scene.held && scene.held->from == BoardSquare{file, rank};
      // A held piece without a mark stays on its square at reduced opacity, while a marked one
      // stays opaque and gets the larger brackets.
      if (heldHere && !scene.held->marked) alpha = style_.alphaFactor;
      if (piece != 0) {
        drawPiece(dc, scene, piece, file, rank, alpha);
        if (heldHere && scene.held->marked) drawMoveMark(dc, file, rank, 1);
      } else if (isLastMoveOrigin(scene, file, rank)) {
        drawMoveMark(dc, file, rank, 0);
      }
    }
  }
  if (!noArrows) drawTurnIndicator(dc, scene);
  if (geometry_.setupMode) drawPalette(dc, scene);
}

void BoardPainter::drawPiece(wxDC& dc, const BoardScene& scene, int piece, int file, int rank,
                             int alpha) const {
  // The sprite goes first, then the iron-pawn marker, then the brackets, so that neither is hidden
  // by the piece.
  drawPieceSprite(dc, piece, pieceCorner(file, rank), alpha);
  // The flag marks a pawn of its colour on this one square, not a particular piece: file 4, rank 3
  // for red and rank 6 for black. The marker is gone as soon as the square holds something else.
  const bool redIron = scene.redIronPawn && file == 4 && rank == 3 && piece <= 16;
  const bool blackIron = scene.blackIronPawn && file == 4 && rank == 6 && piece > 16;
  if (ironPawn_.IsOk() && isPawn(piece) && (redIron || blackIron)) {
    const PixelPoint box = squareToPixel(geometry_, file, rank);
    dc.DrawBitmap(ironPawn_, box.x + (geometry_.cell - ironPawn_.GetWidth()) / 2,
                  box.y + (geometry_.cell - ironPawn_.GetHeight()) / 2, true);
  }
  // The brackets are drawn with the piece, so an empty target shows none while the piece is still
  // sliding towards it.
  if (isLastMoveTarget(scene, file, rank)) drawMoveMark(dc, file, rank, 1);
}

void BoardPainter::drawMoveMark(wxDC& dc, int file, int rank, int kind) const {
  // Without an outline the rectangles keep the sizes that moveMarkRects gives them.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(kMarkColour));
  for (const PixelRect& r : moveMarkRects(geometry_, squareToPixel(geometry_, file, rank), kind)) {
    dc.DrawRectangle(r.x, r.y, r.width, r.height);
  }
  // The null objects take the brush and pen out of the dc, so code drawing shapes afterwards must
  // set its own.
  dc.SetBrush(wxNullBrush);
  dc.SetPen(wxNullPen);
}

bool BoardPainter::eraseSquare(wxDC& dc, int file, int rank) const {
  if (!picture_.bitmap.IsOk()) return false;
  const PixelPoint corner = squareToPixel(geometry_, file, rank);
  // The box reaches 2 pixels past the cell on each side, for what sticks out of it. That also
  // wipes the rims of neighbouring pieces that reach into it, and the caller has to redraw them.
  wxRect box(corner.x - 2, corner.y - 2, geometry_.cell + 4, geometry_.cell + 4);
  box.Intersect(wxRect(0, 0, picture_.bitmap.GetWidth(), picture_.bitmap.GetHeight()));
  if (box.IsEmpty()) return false;
  wxMemoryDC source;
  source.SelectObjectAsSource(picture_.bitmap);
  dc.Blit(box.x, box.y, box.width, box.height, &source, box.x, box.y);
  return true;
}

// The side to move is drawn at opacity 200 over a shadow set off by 3 pixels, and the waiting side
// faintly at 60. Setup mode drops the markers but keeps the number.
void BoardPainter::drawTurnIndicator(wxDC& dc, const BoardScene& scene) const {
  const int s = geometry_.cell;
  if (!geometry_.setupMode && redMarker_.IsOk() && blackMarker_.IsOk()) {
    const int percent = ornamentScaleOf(geometry_.boardSize);
    const wxImage red = scaledImage(redMarker_, percent), black = scaledImage(blackMarker_, percent);
    const TurnMarkerPlaces places = turnMarkerPlaces(geometry_);
    const bool redToMove = scene.sideToMove == cc::Red;
    const wxImage& mover = redToMove ? red : black;
    const wxImage& waiter = redToMove ? black : red;
    const PixelPoint moverAt = redToMove ? places.red : places.black;
    const PixelPoint waiterAt = redToMove ? places.black : places.red;
    drawImageAt(dc, mover, {moverAt.x + 3, moverAt.y + 3}, 60);  // its shadow
    drawImageAt(dc, mover, moverAt, 200);
    drawImageAt(dc, waiter, waiterAt, 60);
  }
  const PixelRect box = moveNumberBox(geometry_);
  // Two plies make one move: ply 0 shows 0, plies 1 and 2 show 1, and ply 3 shows 2.
  drawTextInFont(dc, wxRect(box.x, box.y, box.width, box.height),
                 wxString::Format("%d", (scene.gamePly + 1) / 2), s / 5, kMoveNumberColour);
}

void BoardPainter::drawPalette(wxDC& dc, const BoardScene& scene) const {
  for (int row = 0; row < 6; ++row) {
    const int kind = cc::ptype::Chariot - row;  // chariot, cannon, ..., pawn
    for (bool black : {false, true}) {
      // The counts and the sheet are ordered differently: the kind falls with the row while the
      // frame rises. Row 0 uses frames 1 and 8 and row 5 frames 6 and 13; frames 0 and 7 are the
      // kings, which the palette doesn't offer.
      const int slot = kind + (black ? 7 : 0);
      const int frame = row + (black ? 8 : 1);
      const PixelPoint at = paletteCell(geometry_, black, row);
      // A kind with none left to add stays in place as a grey picture, shifted by 3 pixels.
      if (scene.piecesToAdd[static_cast<std::size_t>(slot)] != 0) {
        if (const wxBitmap b = pieceBitmap(frame); b.IsOk()) dc.DrawBitmap(b, at.x, at.y, true);
      } else if (frames_[static_cast<std::size_t>(frame)].IsOk()) {
        dc.DrawBitmap(wxBitmap(greyed(frames_[static_cast<std::size_t>(frame)])), at.x + 3,
                      at.y + 3, true);
      }
    }
  }
  for (const SetupButton button : kSetupButtons) drawSetupButton(dc, geometry_, button);
}

void BoardPainter::drawMoveArrow(wxDC& dc, const BoardScene& scene, cc::Move move,
                                 const ArrowStyle& style) const {
  if (move == 0 || !cc::isPlayingMove(move)) return;
  const cc::Square from = cc::moveFrom(move), to = cc::moveTo(move);
  // The piece is looked up on the start square of the scene's board, so the move must not have
  // been played there yet; an empty square draws no arrow. The piece also decides the colour.
  const int piece = scene.board[static_cast<std::size_t>(from)];
  if (piece < 1 || piece > 32) return;
  // squareToPixel gives the box corner, and half a cell more leads to the grid point where the
  // arrow starts or ends.
  const int h = geometry_.cell / 2;
  const PixelPoint a = squareToPixel(geometry_, cc::fileOf(from), cc::rankOf(from));
  const PixelPoint b = squareToPixel(geometry_, cc::fileOf(to), cc::rankOf(to));
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
  if (!gc) return;
  const Rgb c = arrowColourFor(style, piece <= 16);
  drawArrowLine(*gc, wxColour(c.r, c.g, c.b), style.width, a.x + h, a.y + h, b.x + h, b.y + h);
}

// The arrows come first so that the piece in the hand and the sliding piece pass over them. A held
// piece without a sprite position is not drawn here.
void BoardPainter::drawOverlays(wxDC& dc, const BoardScene& scene) const {
  for (const ShownArrow& arrow : scene.arrows) {
    drawMoveArrow(dc, scene, arrow.move, arrowStyleOf(arrow.kind, geometry_.boardSize, scene.pondering));
  }
  if (scene.held && scene.held->spriteAt) {
    const int alpha = scene.held->painted ? kRepaintedSpriteOpacity : style_.alphaFactor;
    drawPieceSprite(dc, scene.held->piece, *scene.held->spriteAt, alpha);
  }
  // The animation is checked for having finished before the path is indexed with its frame.
  if (const auto& a = scene.animation; a && !a->finished()) {
    drawPieceSprite(dc, a->piece, a->path[a->frame], a->alpha);
  }
}

}  // namespace zm
