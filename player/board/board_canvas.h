// The board window inside the main frame. Everything is drawn in the paint
// handler: the scene goes into a back buffer sized from the board, the piece
// in the hand, the arrows and the sliding piece go over it, and the buffer is
// copied to the window. Input fills the scene's plain data and asks for a
// repaint; nothing draws on the screen from outside the handler.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/bitmap.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "player/board/board_painter.h"
#include "player/board/board_scene.h"

namespace zm {

// The mean colour of a picture's pixels.
wxColour averageColourOf(const wxImage& image);

class BoardCanvas : public wxWindow {
 public:
  explicit BoardCanvas(wxWindow* parent, const BoardStyle& style = BoardStyle());
  ~BoardCanvas() override;

  const BoardStyle& style() const { return painter_.style(); }
  const BoardGeometry& geometry() const { return painter_.geometry(); }
  const BoardPainter& painter() const { return painter_; }

  // A new style rebuilds the picture and the pieces and resizes the window.
  void setStyle(const BoardStyle& style);
  // Recomputes everything after a change of size, style, orientation,
  // language, players or setup mode; the arrows are forgotten so that the
  // next timer tick draws them again.
  void relayout();
  // The board's size in the frame, without the toolbars.
  wxSize boardSize() const;

  BoardScene& scene() { return scene_; }
  const BoardScene& scene() const { return scene_; }
  // Takes the game snapshot into the scene and repaints; drawn arrows go.
  void showGame();

  // The piece in the hand; none drops it. Repaints.
  void setHeldPiece(std::optional<HeldPiece> held);

  // Set by the layout and by the engine when the arrows of computed moves
  // may have changed; the timer then calls animateComputedMoves.
  bool arrowsPending() const { return arrowsPending_; }
  void setArrowsPending() { arrowsPending_ = true; }
  // The arrows shown go and the next timer tick draws them again.
  void forgetArrows();
  // Shows the arrows of the moves the engine computes when they changed.
  // Nothing, the request kept, while arrows are off or a piece is in the
  // hand. True when a repaint was asked for.
  bool animateComputedMoves(bool spyComputing, cc::ProgramState programState, cc::Move ponderMove,
                            cc::Move bestMove, cc::Move expectedReply);

  // Slides a piece that the game snapshot already shows on `to` from `from`;
  // `underPiece` stays visible on the target until it arrives. Nothing while
  // the frame is minimised or without animation.
  void animatePiece(int piece, BoardSquare from, BoardSquare to, int underPiece);
  bool animating() const { return scene_.animation.has_value(); }
  // Advances the animation one frame; false once it has ended.
  bool stepAnimation();
  // Ends a running animation at once, the piece on its target.
  void finishAnimation();
  // Shows the running animation's remaining frames one after the other, each
  // painted as it comes, and returns once the piece has arrived: nothing
  // else runs meanwhile.
  void runAnimationToEnd();

  // Draws exactly what the paint handler shows into a dc of the board's size.
  void render(wxDC& dc) const;

 private:
  void onPaint(wxPaintEvent& event);
  void onAnimationTimer(wxTimerEvent& event);
  void fitFrame();

  BoardPainter painter_;
  BoardStyle pendingStyle_;
  BoardScene scene_;
  bool arrowsPending_ = false;
  std::vector<ShownArrow> lastArrows_;  // the arrows last drawn, to draw only changes
  wxBitmap backBuffer_;
  wxTimer animationTimer_;
};

}  // namespace zm
