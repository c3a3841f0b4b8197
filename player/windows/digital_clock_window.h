// The clock window: both sides' times in large digits on the board's picture.
#pragma once

#include <cstdint>

#include <wx/frame.h>

#include "player/frame/tool_windows.h"

namespace zm {

class CDigitalClock : public wxFrame {
 public:
  static constexpr ToolWindow kKind = ToolWindow::Clock;

  explicit CDigitalClock(wxWindow* owner);

  // Repaints the face, the side at the top of the board in the top row.
  void refresh(bool rotation);
  void setLabels();
  void connect() {}
  void disconnect() {}
  // The clock's commands refresh both clocks of the set it was opened into,
  // and the face is painted on the picture of the board the frame shows.
  void joinToolWindows(const ToolWindowSet& windows) { windows_ = windows.handle(); }

  bool rotation() const { return rotation_; }
  // What the window shows now, at its client size.
  wxBitmap face() const;

 private:
  void onCommand(wxCommandEvent& event);

  bool rotation_ = false;
  ToolWindowSet::Handle windows_;
};

// Opens the window owned by `owner` (the main frame) into `windows`, or shows
// and raises the open one.
CDigitalClock* openDigitalClock(ToolWindowSet& windows, wxWindow* owner);
void closeDigitalClock(const ToolWindowSet& windows);

}  // namespace zm
