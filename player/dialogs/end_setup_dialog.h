// The end of a position setup: which side moves first in the new position.
#pragma once

#include <wx/dialog.h>

class wxRadioButton;

namespace zm {

inline constexpr int kEndSetupRed = 1010;
inline constexpr int kEndSetupBlack = 1011;

class CEndSetupDlg : public wxDialog {
 public:
  explicit CEndSetupDlg(wxWindow* parent);

  int redToMove = 1;  // 1 red, 0 black; read by the caller after OK

 private:
  void onSide(wxCommandEvent& event);
};

}  // namespace zm
