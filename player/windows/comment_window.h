// The comment window: the move that led to the shown position, and that
// move's comment, which the user edits in place, with a popup of move marks.
#pragma once

#include <wx/frame.h>

#include "player/frame/tool_windows.h"

class wxStaticText;
class wxTextCtrl;

namespace zm {

inline constexpr int kCommentMoveLineId = 1072;
inline constexpr int kCommentEditId = 1041;

class CCommentWindow : public wxFrame {
 public:
  static constexpr ToolWindow kKind = ToolWindow::Comment;

  explicit CCommentWindow(wxWindow* owner);

  // Shows the shown ply's move line and comment.
  void refresh();
  void setLabels();
  // Refreshed with the other move windows while open.
  void connect();
  void disconnect();

  // The marks popup as a right press shows it.
  wxMenu* buildMarksMenu() const;
  void runMarksCommand(int command);

  wxStaticText* moveLine() const { return moveLine_; }
  wxTextCtrl* edit() const { return edit_; }

 private:
  void onText(wxCommandEvent& event);
  void onRightDown(wxMouseEvent& event);

  wxStaticText* moveLine_ = nullptr;
  wxTextCtrl* edit_ = nullptr;
};

// Opens the window owned by `owner` (the main frame) into `windows`, or shows
// and raises the open one.
CCommentWindow* openCommentWindow(ToolWindowSet& windows, wxWindow* owner);
void closeCommentWindow(const ToolWindowSet& windows);

}  // namespace zm
