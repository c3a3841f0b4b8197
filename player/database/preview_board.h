// The browser's small board: the board picture at 18 pixels a cell with the
// pieces of the previewed position over it, drawn in the paint handler.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "player/database/game_preview.h"
#include "player/imaging/pictures.h"

namespace zm {

inline constexpr int kPreviewCell = 18;
// The part of the board picture the preview shows, frame included.
inline constexpr int kPreviewWidth = 10 * kPreviewCell + 2;
inline constexpr int kPreviewHeight = 11 * kPreviewCell + 2;

// Top-left corner of a piece's picture on the preview (file 0..8 from red's
// left, rank 0..9 from red's back rank).
wxPoint previewPiecePoint(int file, int rank);

class PreviewBoard : public wxPanel {
 public:
  PreviewBoard(wxWindow* parent, wxWindowID id);

  GamePreview& preview() { return preview_; }
  const GamePreview& preview() const { return preview_; }
  // Draws what the paint handler shows.
  void render(wxDC& dc) const;

 private:
  void onPaint(wxPaintEvent& event);

  GamePreview preview_;
  wxBitmap boardPicture_;
  CSprite pieces_;
};

}  // namespace zm
