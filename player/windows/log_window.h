// The log window: the engine's diagnostic lines.
#pragma once

#include <string_view>

#include <wx/frame.h>

#include "player/windows/log_text.h"
#include "player/frame/tool_windows.h"

class wxTextCtrl;

namespace zm {

inline constexpr int kLogEditId = 1064;

class CLogsWindow : public wxFrame {
 public:
  static constexpr ToolWindow kKind = ToolWindow::Log;

  explicit CLogsWindow(wxWindow* owner);

  void appendLine(std::string_view line);
  // Takes every line logged from now on; those logged while no window was
  // open are gone.
  void connect();
  void disconnect();
  void setLabels();
  wxTextCtrl* edit() const { return edit_; }
  const LogCounter& counter() const { return counter_; }

 private:
  wxTextCtrl* edit_ = nullptr;
  LogCounter counter_;
};

// Opens the window owned by `owner` (the main frame) into `windows`, or shows
// and raises the open one.
CLogsWindow* openLogsWindow(ToolWindowSet& windows, wxWindow* owner);
void closeLogsWindow(const ToolWindowSet& windows);

}  // namespace zm
