// Sets the time on both sides' clocks.
#pragma once

#include <wx/dialog.h>

class wxTextCtrl;

namespace cc {
class THorloge;
}

namespace zm {

inline constexpr int kSetTimeRedControl = 1089;
inline constexpr int kSetTimeBlackControl = 1090;

class CSetTimeDialog : public wxDialog {
 public:
  CSetTimeDialog(wxWindow* parent, cc::THorloge& clock);

 private:
  void onOk(wxCommandEvent& event);

  cc::THorloge& clock_;
  wxTextCtrl* red_ = nullptr;
  wxTextCtrl* black_ = nullptr;
};

}  // namespace zm
