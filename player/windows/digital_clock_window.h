// The clock window: both sides' times in large digits on the board's colour.
#pragma once

#include <cstdint>

#include <wx/frame.h>

namespace zm {

class CDigitalClock : public wxFrame {
 public:
  explicit CDigitalClock(wxWindow* owner);

  // Repaints the face, the side at the top of the board in the top row.
  void refresh(bool rotation);
  void setBoardType(std::uint32_t boardType);
  void setLabels();
  void connect() {}
  void disconnect() {}

  bool rotation() const { return rotation_; }
  // What the window shows now, at its client size.
  wxBitmap face() const;

 private:
  void onCommand(wxCommandEvent& event);

  bool rotation_ = false;
  std::uint32_t boardType_ = 0;
};

// Null while the window is closed.
extern CDigitalClock* digitalClockWindow;

// Opens the window owned by `owner` (the main frame), or shows and raises the
// open one.
CDigitalClock* openDigitalClock(wxWindow* owner);
void closeDigitalClock();

}  // namespace zm
