/*
 * Paints a small, fixed-size board showing the position held in preview_. The board picture is
 * built once with the panel, and each paint lays the pieces over it. A caller that changes the
 * position through preview() has to refresh the panel itself.
 */
#include "player/database/preview_board.h"

#include <wx/dcbuffer.h>

#include "cc_engine/position/types.h"
#include "player/board/board_picture.h"
#include "player/text/translated_text.h"

namespace zm {

namespace {

constexpr int kPreviewSheet = 173;  // 7 columns of pieces, red then black
constexpr int kPreviewBoardType = 6;

// The preview board has no lettering and no toolbars: only the grid at
// 18 pixels a cell.
wxBitmap previewPicture() {
  BoardPictureInputs in;
  in.geometry.boardSize = 1;
  in.geometry.cell = kPreviewCell;
  in.boardType = kPreviewBoardType;
  in.boardCoordinate = static_cast<int>(CoordinateStyle::None);
  in.language = languageIndex();
  return buildBoardPicture(in).bitmap;
}

}  // namespace

// Ranks count upwards from red's side while y grows downwards, hence 9 - rank. File 0, rank 9
// lands at (10, 10); file 8, rank 0 at (1 + 144 + 9, 1 + 162 + 9) = (154, 172). The 1 clears the
// frame.
wxPoint previewPiecePoint(int file, int rank) {
  return wxPoint(1 + kPreviewCell * file + kPreviewCell / 2, 1 + kPreviewCell * (9 - rank) + kPreviewCell / 2);
}

PreviewBoard::PreviewBoard(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxSize(kPreviewWidth, kPreviewHeight)),
      boardPicture_(previewPicture()),
      pieces_(kPreviewSheet, 7, 2) {
  SetMinSize(wxSize(kPreviewWidth, kPreviewHeight));
  // wxAutoBufferedPaintDC requires this style; it also stops the background being erased before
  // the paint, which would flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &PreviewBoard::onPaint, this);
}

void PreviewBoard::render(wxDC& dc) const {
  dc.SetBackground(wxBrush(GetParent() != nullptr ? GetParent()->GetBackgroundColour() : *wxLIGHT_GREY));
  dc.Clear();
  if (boardPicture_.IsOk()) {
    // Cuts the picture to the 180 by 198 pixels inside the frame.
    dc.SetClippingRegion(1, 1, kPreviewWidth - 2, kPreviewHeight - 2);
    dc.DrawBitmap(boardPicture_, 1, 1, false);
    dc.DestroyClippingRegion();
  }
  for (int file = 0; file < 9; ++file) {
    for (int rank = 0; rank < 10; ++rank) {
      const int frame = previewPieceFrame(preview_.board[cc::squareAt(file, rank)]);
      // A negative frame means that the square has no piece to draw.
      if (frame < 0) continue;
      const wxPoint at = previewPiecePoint(file, rank);
      pieces_.drawTransparent(frame, dc, at.x, at.y);
    }
  }
  dc.SetPen(wxPen(wxColour(80, 80, 80), 2));
  // The frame is drawn last, over the picture's edge; a filled brush here would cover the whole
  // board.
  dc.SetBrush(*wxTRANSPARENT_BRUSH);
  dc.DrawRectangle(0, 0, kPreviewWidth, kPreviewHeight);
}

void PreviewBoard::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  render(dc);
}

}  // namespace zm
