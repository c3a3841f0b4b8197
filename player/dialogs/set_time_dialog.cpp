/*
 * Opens with both sides' times from the game clock as text and, on OK, hands the edited texts back
 * to the clock. The constructor keeps a copy of each opening text; onOk compares the fields with
 * these copies, so a side left alone is passed as no text at all. Cancel reaches no code here and
 * leaves the clock as it is.
 */
#include "player/dialogs/set_time_dialog.h"

#include <optional>
#include <string>

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "player/dialogs/dialog_fit.h"
#include "cc_engine/engine_host.h"
#include "cc_engine/game/game_clock_view.h"
#include "player/dialogs/clock_setting.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

CSetTimeDialog::CSetTimeDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, displayText(txtClockSet)) {
  const cc::THorloge& clock = cc::gameClockView();
  auto* grid = new wxFlexGridSizer(2, 6, 8);
  grid->Add(new wxStaticText(this, 1117, displayText(txtRed)), 0, wxALIGN_CENTER_VERTICAL);
  red_ = new wxTextCtrl(this, kSetTimeRedControl, clock.formatSideTime(0), wxDefaultPosition,
                        wxSize(110, -1), wxTE_RIGHT);
  grid->Add(red_);
  grid->Add(new wxStaticText(this, 1118, displayText(txtBlack)), 0, wxALIGN_CENTER_VERTICAL);
  black_ = new wxTextCtrl(this, kSetTimeBlackControl, clock.formatSideTime(1), wxDefaultPosition,
                          wxSize(110, -1), wxTE_RIGHT);
  grid->Add(black_);
  // Read back from the controls rather than formatted again: the clock may run on between two
  // calls, and a copy that differed from the field would look like an edit.
  redShown_ = red_->GetValue();
  blackShown_ = black_->GetValue();
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxALL, 10);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(column);
  fitDialog(*this);
  Bind(wxEVT_BUTTON, &CSetTimeDialog::onOk, this, wxID_OK);
  CentreOnParent();
}

namespace {

// What the edit holds; none when it still holds the text it was opened with,
// so that the clock it shows runs on untouched (while the dialog was open
// that text fell behind a running clock).
std::optional<std::string> typedText(const wxTextCtrl& edit, const wxString& shown) {
  if (edit.GetValue() == shown) return std::nullopt;
  return edit.GetValue().utf8_string();
}

}  // namespace

void CSetTimeDialog::onOk(wxCommandEvent&) {
  // These strings must outlive the call below, which gets only views into them. With red edited
  // and black left alone, the call gets red's text and nullopt.
  const std::optional<std::string> red = typedText(*red_, redShown_), black = typedText(*black_, blackShown_);
  applyClockTexts(red ? std::optional<std::string_view>(*red) : std::nullopt,
                  black ? std::optional<std::string_view>(*black) : std::nullopt, cc::host().tickCount());
  EndModal(wxID_OK);
}

}  // namespace zm
