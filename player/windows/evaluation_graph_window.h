// The evaluation graph window: the scores of the game's moves as two curves,
// redrawn after every move and game change; a click or drag takes the game
// to the move under the mouse.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>

namespace zm {

class CBarGraph : public wxFrame {
 public:
  explicit CBarGraph(wxWindow* owner);

  void setLabels();
  // Repainted with the other move windows while open.
  void connect();
  void disconnect();

  // Takes the game to the move under client x (see jumpGameToGraphX) and
  // shows the board there.
  void jumpToMoveAt(int x);

  // What the window shows now, at its client size.
  wxBitmap face() const;
  bool dragging() const { return dragging_; }

  // What the graph is drawn on.
  wxWindow* surface() const { return surface_; }

  // The mouse, as its handlers take it; tests send these directly.
  void leftDown();
  void mouseMove(int x);
  void leftUp(int x);

 private:
  void onKey(wxKeyEvent& event);

  wxWindow* surface_ = nullptr;  // shows the graph and takes the mouse and keys
  bool dragging_ = false;
  bool stopRequested_ = false;  // this press already asked a search to stop
};

// Null while the window is closed.
extern CBarGraph* barGraphWindow;

// Opens the window owned by `owner` (the main frame), or shows and raises the
// open one.
CBarGraph* openEvaluationGraph(wxWindow* owner);
void closeEvaluationGraph();

}  // namespace zm
