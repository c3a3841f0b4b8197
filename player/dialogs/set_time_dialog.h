// Sets the time on both sides' clocks.
#pragma once

#include <wx/dialog.h>
#include <wx/string.h>

class wxTextCtrl;

namespace zm {

inline constexpr int kSetTimeRedControl = 1089;
inline constexpr int kSetTimeBlackControl = 1090;

class CSetTimeDialog : public wxDialog {
 public:
  // Shows the game clock's times; OK sets them on it.
  explicit CSetTimeDialog(wxWindow* parent);

 private:
  void onOk(wxCommandEvent& event);

  wxTextCtrl* red_ = nullptr;
  wxTextCtrl* black_ = nullptr;
  // The texts the fields were opened with.
  wxString redShown_, blackShown_;
};

}  // namespace zm
