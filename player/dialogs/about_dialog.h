// The program's About box.
#pragma once

#include <wx/dialog.h>

namespace zm {

inline constexpr int kAboutVersionControl = 1083;
// Build stamp kept as fixed text: it changes when this line is edited, not with each compile.
inline constexpr const char* kAboutVersionText = "ZorvanMaster 2.8.1  (Jun 13 2020 - 21:12:40)";

class CAboutDialog : public wxDialog {
 public:
  explicit CAboutDialog(wxWindow* parent);
};

}  // namespace zm
