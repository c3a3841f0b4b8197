/*
 * Lets the user type a folder or pick one in a directory browser. Both ways end in the same text
 * field, which the caller reads through folder() once ShowModal has returned wxID_OK. A typed
 * folder is taken as it stands; only the browser insists on an existing one.
 */
#include "book_builder/dialog/get_folder_dialog.h"

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "book_builder/dialog/tomesmith_dialog.h"

namespace bb {

namespace {
constexpr int kFolderEdit = 1000;
constexpr int kBrowseButton = 3;
}  // namespace

wxBEGIN_EVENT_TABLE(CGetFolderDlg, wxDialog)
  EVT_BUTTON(kBrowseButton, CGetFolderDlg::onBrowse)
wxEND_EVENT_TABLE()

CGetFolderDlg::CGetFolderDlg(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "GetFolder", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
  auto* top = new wxBoxSizer(wxVERTICAL);
  edit_ = new wxTextCtrl(this, kFolderEdit, wxEmptyString, wxDefaultPosition, wxSize(360, -1));
  top->Add(edit_, 0, wxEXPAND | wxALL, 8);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  // OK and Cancel need no handler here: wxDialog ends its modal loop itself for these two ids.
  buttons->Add(new wxButton(this, wxID_OK, "OK"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, kBrowseButton, "Browse"));
  top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizerAndFit(top);
}

std::string CGetFolderDlg::folder() const { return wxToBytes(edit_->GetValue()); }

void CGetFolderDlg::setFolder(const std::string& folder) { edit_->ChangeValue(bytesToWx(folder)); }

void CGetFolderDlg::onBrowse(wxCommandEvent&) {
  wxDirDialog browser(this, kBrowseTitle, wxEmptyString, wxDD_DEFAULT_STYLE | wxDD_DIR_MUST_EXIST);
  // Cancelling the browser leaves the text already in the field.
  if (browser.ShowModal() != wxID_OK) return;
  const wxString chosen = browser.GetPath();
  if (!chosen.empty()) edit_->ChangeValue(chosen);
}

}  // namespace bb
