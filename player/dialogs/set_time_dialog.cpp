#include "player/dialogs/set_time_dialog.h"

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
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(grid, 0, wxALL, 10);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(column);
  fitDialog(*this);
  Bind(wxEVT_BUTTON, &CSetTimeDialog::onOk, this, wxID_OK);
  CentreOnParent();
}

void CSetTimeDialog::onOk(wxCommandEvent&) {
  applyClockTexts(red_->GetValue().utf8_string(), black_->GetValue().utf8_string(),
                  cc::host().tickCount());
  EndModal(wxID_OK);
}

}  // namespace zm
