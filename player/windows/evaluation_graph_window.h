// The evaluation graph window: the scores of the game's moves as two curves,
// redrawn after every move and game change; a click or drag takes the game
// to the move under the mouse.
#pragma once

#include <wx/bitmap.h>
#include <wx/frame.h>

#include "player/frame/tool_windows.h"

namespace zm {

class CBarGraph : public wxFrame {
 public:
  static constexpr ToolWindow kKind = ToolWindow::EvaluationGraph;

  explicit CBarGraph(wxWindow* owner);

  void setLabels();
  // Repainted with the other move windows while open.
  void connect();
  void disconnect();
  // The frame's board keys, setup mode and board colour come through the set.
  void joinToolWindows(const ToolWindowSet& windows) { windows_ = windows.handle(); }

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
  bool setupMode() const;
  std::uint32_t boardType() const;
  void onKey(wxKeyEvent& event);

  wxWindow* surface_ = nullptr;  // shows the graph and takes the mouse and keys
  bool dragging_ = false;
  ToolWindowSet::Handle windows_;
  bool stopRequested_ = false;  // this press already asked a search to stop
};

// Opens the window owned by `owner` (the main frame) into `windows`, or shows
// and raises the open one.
CBarGraph* openEvaluationGraph(ToolWindowSet& windows, wxWindow* owner);
void closeEvaluationGraph(const ToolWindowSet& windows);

}  // namespace zm
