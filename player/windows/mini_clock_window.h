// The mini clock: each side's clock, the time of its running or last turn,
// and the plies left in the current period.
#pragma once

#include <array>

#include <wx/frame.h>

class wxStaticText;

namespace zm {

inline constexpr int kMiniClockTopName = 1086;
inline constexpr int kMiniClockBottomName = 1087;
inline constexpr int kMiniClockTopTime = 1002;
inline constexpr int kMiniClockBottomTime = 1003;
inline constexpr int kMiniClockTopTurn = 1004;
inline constexpr int kMiniClockBottomTurn = 1005;
inline constexpr int kMiniClockMoves = 1123;

class CMiniClockDialog : public wxFrame {
 public:
  explicit CMiniClockDialog(wxWindow* owner);

  // Rewrites every text, the side at the top of the board in the top row.
  void refresh(bool rotation);
  void setLabels();
  void connect() {}
  void disconnect() {}

  bool rotation() const { return rotation_; }
  wxString text(int id) const;

 private:
  void onCommand(wxCommandEvent& event);

  bool rotation_ = false;
};

// Null while the window is closed.
extern CMiniClockDialog* miniClockWindow;

CMiniClockDialog* openMiniClock(wxWindow* owner);
void closeMiniClock();

}  // namespace zm
