/*
 * Asks which side moves first in a position that was set up. The radio buttons write redToMove as
 * soon as they change, so the caller reads the field after OK and no OK handler is needed. Cancel
 * does not restore the field.
 */
#include "player/dialogs/end_setup_dialog.h"

#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "player/dialogs/dialog_fit.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

// Titled with its question, so that the window manager's bar says what the
// two buttons below it choose.
CEndSetupDlg::CEndSetupDlg(wxWindow* parent) : wxDialog(parent, wxID_ANY, displayText(txtColorToMove)) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, 1012, displayText(txtColorToMove)), 0, wxALL, 8);
  // wxRB_GROUP starts the group that black joins, so black must be created directly after red.
  auto* red = new wxRadioButton(this, kEndSetupRed, displayText(txtRed), wxDefaultPosition,
                                wxDefaultSize, wxRB_GROUP);
  auto* black = new wxRadioButton(this, kEndSetupBlack, displayText(txtBlack));
  red->SetValue(true);
  // SetValue sends no radio event, so the field is set here to match the checked button.
  redToMove = 1;
  red->Bind(wxEVT_RADIOBUTTON, &CEndSetupDlg::onSide, this);
  black->Bind(wxEVT_RADIOBUTTON, &CEndSetupDlg::onSide, this);
  column->Add(red, 0, wxLEFT | wxRIGHT, 16);
  column->Add(black, 0, wxLEFT | wxRIGHT | wxTOP, 16);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(column);
  fitDialog(*this);
  CentreOnParent();
}

void CEndSetupDlg::onSide(wxCommandEvent& event) { redToMove = event.GetId() == kEndSetupRed ? 1 : 0; }

}  // namespace zm
