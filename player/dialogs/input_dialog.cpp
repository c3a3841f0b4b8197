#include "player/dialogs/input_dialog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "player/dialogs/dialog_fit.h"
#include "player/text/cut_text.h"
#include "player/text/display_text.h"

namespace zm {

namespace {

CodePage interfaceCodePage() { return codePageOfLanguage(languageIndex()); }

}  // namespace

std::string keptInputValue(std::string_view typed) {
  const CodePage page = interfaceCodePage();
  return std::string(cutOnCharacterBoundary(codePageBytes(typed, page), kInputValueLimit, page));
}

CInputDialog::CInputDialog(wxWindow* parent) : wxDialog(parent, wxID_ANY, wxString()) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(new wxStaticText(this, kInputPromptControl, wxString()), 0, wxEXPAND | wxALL, 8);
  edit_ = new wxTextCtrl(this, kInputValueControl, wxString(), wxDefaultPosition, wxSize(200, -1));
  column->Add(edit_, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  column->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
  SetSizerAndFit(column);
  Bind(wxEVT_BUTTON, &CInputDialog::onOk, this, wxID_OK);
}

int CInputDialog::ShowModal() {
  // The caller fills the texts after construction: they are shown now.
  const CodePage page = interfaceCodePage();
  SetTitle(displayText(caption, page));
  FindWindow(kInputPromptControl)->SetLabel(displayText(prompt, page));
  edit_->ChangeValue(displayText(value, page));
  fitDialog(*this);
  CentreOnParent();
  // Typing answers at once: the field has the focus, its text selected, and
  // Enter is the default button's.
  edit_->SetFocus();
  edit_->SelectAll();
  return wxDialog::ShowModal();
}

void CInputDialog::onOk(wxCommandEvent&) {
  value = keptInputValue(edit_->GetValue().utf8_string());
  EndModal(wxID_OK);
}

}  // namespace zm
