// The thinking window: nodes, speed, time, the root move being searched, the
// opening, and the iteration logs of the computer's own searches (upper) and
// of pondering (lower). It only reads the engine; it never changes it.
#pragma once

#include <wx/frame.h>

#include "cc_engine/engine_host.h"
#include "player/frame/tool_windows.h"

class wxStaticText;
class wxTextCtrl;

namespace zm {

// Control ids, as the window has always numbered them.
enum ThinkControl : int {
  kLowerLogId = 1000,
  kUpperLogId = 1001,
  kOwnTimeId = 1002,
  kOtherTimeId = 1003,
  kSpeedId = 1004,
  kNodesId = 1005,
  kCurrentMoveId = 1006,
  kTimeLabelId = 1007,
  kOtherTimeLabelId = 1008,
  kSpeedLabelId = 1084,
  kNodesLabelId = 1085,
  kCurrentLabelId = 1086,
  kOpeningId = 1117,
};

class CThinkWindow : public wxFrame {
 public:
  static constexpr ToolWindow kKind = ToolWindow::Thinking;

  explicit CThinkWindow(wxWindow* owner);

  // The log (when it changed), nodes, time, current move and opening.
  void refresh();
  void showSearchLog();
  void showNodes();
  void showTime();
  void showCurrentMove();
  void showOpening();
  void setLabels();
  // Refreshed and its logs emptied on the engine's requests while open.
  void connect();
  void disconnect();
  // Empties both logs (a game was loaded or a new one begun).
  void clearOutput();
  void clearLog(cc::ThinkingLog which);
  // The log is written again on the next refresh (the notation changed).
  void markLogChanged() { logChanged_ = true; }

  wxTextCtrl* log(cc::ThinkingLog which) const {
    return which == cc::ThinkingLog::Upper ? upperLog_ : lowerLog_;
  }

 private:
  wxStaticText *speed_, *nodes_, *current_, *ownTime_, *otherTime_;
  wxStaticText *speedLabel_, *nodesLabel_, *currentLabel_, *timeLabel_, *otherTimeLabel_;
  wxTextCtrl *opening_, *upperLog_, *lowerLog_;
  bool logChanged_ = true;
};

// Opens the window owned by `owner` (the main frame) into `windows`, or shows
// and raises the open one.
CThinkWindow* openThinkWindow(ToolWindowSet& windows, wxWindow* owner);
void closeThinkWindow(const ToolWindowSet& windows);

// Empties the thinking window's log of the last search, when it is open.
void clearThinkingOutput(const ToolWindowSet& windows);

}  // namespace zm
