// The mini clock: each side's clock, the time of its running or last turn,
// and the plies left in the current period.
#pragma once

#include <array>

#include <wx/frame.h>

#include "player/frame/tool_windows.h"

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
  static constexpr ToolWindow kKind = ToolWindow::MiniClock;

  explicit CMiniClockDialog(wxWindow* owner);

  // Rewrites every text, the side at the top of the board in the top row.
  void refresh(bool rotation);
  void setLabels();
  void connect() {}
  void disconnect() {}
  // The clock's commands refresh both clocks of the set it was opened into.
  void joinToolWindows(const ToolWindowSet& windows) { windows_ = windows.handle(); }

  bool rotation() const { return rotation_; }
  wxString text(int id) const;

 private:
  void onCommand(wxCommandEvent& event);

  bool rotation_ = false;
  ToolWindowSet::Handle windows_;
};

CMiniClockDialog* openMiniClock(ToolWindowSet& windows, wxWindow* owner);
void closeMiniClock(const ToolWindowSet& windows);

}  // namespace zm
