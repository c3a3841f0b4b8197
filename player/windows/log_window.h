// The log window: the engine's diagnostic lines.
#pragma once

#include <string_view>

#include <wx/frame.h>

#include "player/windows/log_text.h"

class wxTextCtrl;

namespace zm {

inline constexpr int kLogEditId = 1064;

class CLogsWindow : public wxFrame {
 public:
  explicit CLogsWindow(wxWindow* owner);

  void appendLine(std::string_view line);
  // Takes the lines kept while no log window was open, then every new one.
  void connect();
  void disconnect();
  void setLabels();
  wxTextCtrl* edit() const { return edit_; }
  const LogCounter& counter() const { return counter_; }

 private:
  wxTextCtrl* edit_ = nullptr;
  LogCounter counter_;
};

// Null while the window is closed.
extern CLogsWindow* logsWindow;

// Opens the window owned by `owner` (the main frame), or shows and raises the
// open one.
CLogsWindow* openLogsWindow(wxWindow* owner);
void closeLogsWindow();

}  // namespace zm
