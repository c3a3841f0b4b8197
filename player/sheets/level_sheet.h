// The "Custom..." level sheet: one page on which the user picks one of four
// time controls and its numbers. The sheet only collects them; OK hands them
// to the caller and Apply applies them at once through the same step.
#pragma once

#include <array>
#include <functional>

#include <wx/panel.h>
#include <wx/propdlg.h>

#include "player/sheets/level_timing.h"

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

namespace zm {

class CTimePergamePage : public wxPanel {
 public:
  CTimePergamePage(wxWindow* parent, TimingPageData& data);

  // The fields into the data; false, with the prompt shown and the field
  // focused, when a field holds no integer or the chosen mode's values are
  // out of range.
  bool moveControlsIntoData();
  // Enables the chosen mode's fields and checks its radio button alone.
  void enableFieldsForMode();
  // Whether the fields were typed in since the last apply.
  bool changed() const { return changed_; }
  void setChanged(bool changed);

  // Called when the page's changed state flips.
  std::function<void(bool)> onChangedState;

 private:
  void moveDataIntoControls();
  void onRadio(wxCommandEvent& event);
  void onText(wxCommandEvent& event);
  wxTextCtrl* addEdit(int control, bool digitsOnly);
  wxTextCtrl* edit(int control) const;

  TimingPageData& data_;
  bool changed_ = false;
  bool filling_ = false;
  wxCheckBox* exact_ = nullptr;
  std::array<wxRadioButton*, 4> radios_{};
};

class CLevelPropertySheet : public wxPropertySheetDialog {
 public:
  // `apply` runs the caller's apply step for the Apply button.
  CLevelPropertySheet(wxWindow* parent, const TimingPageData& data,
                      std::function<void(const TimingPageData&)> apply);

  const TimingPageData& data() const { return data_; }
  CTimePergamePage* page() const { return page_; }

  // The Apply button: the fields are taken and applied, and Apply is greyed
  // again; false when a field was refused.
  bool applyNow();

 private:
  void onOk(wxCommandEvent& event);
  void onApply(wxCommandEvent& event);

  TimingPageData data_;
  std::function<void(const TimingPageData&)> apply_;
  CTimePergamePage* page_ = nullptr;
};

}  // namespace zm
