// Painting of the board scene: the board picture, the pieces from the piece
// set's sheet, the marks of the last move, the side-to-move markers, the move
// number, the setup palette, and the overlays (arrows of computed moves, the
// piece in the hand, the sliding piece of an animation). Draws into any dc,
// so a memory bitmap shows exactly what the window shows.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>

#include "player/board/board_geometry.h"
#include "player/board/board_picture.h"
#include "player/board/board_scene.h"

class wxDC;

namespace zm {

class BoardPainter {
 public:
  // Rebuilds the board picture and the piece pictures for a new layout.
  // Coordinates are board coordinates: the toolbars are not part of them.
  void relayout(const BoardStyle& style, std::uint32_t language, const PlayersLine& players);

  const BoardStyle& style() const { return style_; }
  const BoardGeometry& geometry() const { return geometry_; }
  const wxBitmap& picture() const { return picture_.bitmap; }
  bool textured() const { return picture_.textured; }
  bool hasPieces() const { return pieceWidth_ > 0; }

  // Side-to-move markers, drawn only when both are given.
  void setTurnMarkers(const wxImage& red, const wxImage& black);

  // The whole scene for `rect` (everything when none); the turn indicator is
  // left out with `noArrows`, as for a copy of the board.
  void drawScene(wxDC& dc, const BoardScene& scene, std::optional<wxRect> rect = std::nullopt,
                 bool noArrows = false) const;
  // One piece in its cell, with the iron-pawn marker and the last move's
  // to-square mark where they apply.
  void drawPiece(wxDC& dc, const BoardScene& scene, int piece, int file, int rank,
                 int alpha = 255) const;
  void drawMoveMark(wxDC& dc, int file, int rank, int kind) const;
  // Puts back the picture under one square (its box grown by 2 pixels), cut
  // to the picture; false when nothing of it lies on the picture.
  bool eraseSquare(wxDC& dc, int file, int rank) const;
  void drawTurnIndicator(wxDC& dc, const BoardScene& scene) const;
  // An arrow from the centre of the from-square to the centre of the
  // to-square; nothing for no move or an empty from-square.
  void drawMoveArrow(wxDC& dc, const BoardScene& scene, cc::Move move, const ArrowStyle& style) const;
  // Arrows, then the piece in the hand, then the sliding piece.
  void drawOverlays(wxDC& dc, const BoardScene& scene) const;

  // Top-left corner of a piece sprite centred on a square.
  PixelPoint pieceCorner(int file, int rank) const;
  int pieceWidth() const { return pieceWidth_; }
  int pieceHeight() const { return pieceHeight_; }
  // A piece frame at an opacity (an invalid bitmap for no frame).
  wxBitmap pieceBitmap(int frame, int alpha = 255) const;

 private:
  void drawPieceSprite(wxDC& dc, int piece, PixelPoint corner, int alpha) const;
  void drawPalette(wxDC& dc, const BoardScene& scene) const;
  bool isLastMoveTarget(const BoardScene& scene, int file, int rank) const;
  bool isLastMoveOrigin(const BoardScene& scene, int file, int rank) const;

  BoardStyle style_;
  BoardGeometry geometry_;
  BoardPicture picture_;
  std::array<wxImage, 14> frames_;  // piece frames at their drawn size
  std::array<wxBitmap, 14> opaqueFrames_;
  int pieceWidth_ = 0, pieceHeight_ = 0;
  wxBitmap ironPawn_;
  wxImage redMarker_, blackMarker_;
};

}  // namespace zm
