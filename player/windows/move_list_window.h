// The move list window: the game's moves, one pair a line, the move that led
// to the shown position highlighted and kept in view.
#pragma once

#include <wx/frame.h>

#include "player/frame/tool_windows.h"

class wxTextCtrl;

namespace zm {

inline constexpr int kMoveListEditId = 100;

class CListeWindow : public wxFrame {
 public:
  static constexpr ToolWindow kKind = ToolWindow::MoveList;

  explicit CListeWindow(wxWindow* owner);

  // Rebuilds the whole list from the game in progress.
  void refresh();
  void setLabels();
  // Rebuilt on every refresh of the move windows while open.
  void connect();
  void disconnect();
  wxTextCtrl* edit() const { return edit_; }
  // Character range of the highlighted move in the edit; empty when none.
  long highlightStart() const { return highlightStart_; }
  long highlightEnd() const { return highlightEnd_; }

 private:
  wxTextCtrl* edit_ = nullptr;
  long highlightStart_ = 0;
  long highlightEnd_ = 0;
};

// Opens the window owned by `owner` (the main frame) with the game's list, or
// shows and raises the open one.
CListeWindow* openMoveListWindow(ToolWindowSet& windows, wxWindow* owner);
void closeMoveListWindow(const ToolWindowSet& windows);

}  // namespace zm
