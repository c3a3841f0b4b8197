/*
 * Imports the game files of a folder into the open database. runImport takes the folder and the
 * recursive choice from the controls, collects the files, and passes them to importIntoDatabase
 * with a callback that moves both the page's gauge and a modal progress dialog. Afterwards the
 * browser is told that the file changed and a failure text, if there is one, is shown. The
 * engine's search must be idle for the import to start.
 */
#include "player/database/import_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dirdlg.h>
#include <wx/gauge.h>
#include <wx/progdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cc_engine/game/search_view.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

CDatabaseImportPage::CDatabaseImportPage(wxWindow* parent, CDatabaseDialog& browser)
    : wxPanel(parent, wxID_ANY), browser_(browser) {
  folder_ = new wxTextCtrl(this, kImportFolder, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
  folder_->SetMaxLength(kImportFolderLimit);
  auto* folderRow = new wxBoxSizer(wxHORIZONTAL);
  folderRow->Add(folder_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  folderRow->Add(new wxButton(this, kImportChoose, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT), 0);

  recursive_ = new wxCheckBox(this, kImportRecursive, "Recursive");
  gauge_ = new wxGauge(this, kImportGauge, 1, wxDefaultPosition, wxSize(300, -1));
  progress_ = new wxStaticText(this, kImportProgress, wxEmptyString);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(folderRow, 0, wxEXPAND | wxALL, 6);
  column->Add(recursive_, 0, wxALL, 6);
  column->Add(new wxButton(this, kImportRun, displayText(txtImport)), 0, wxALL, 6);
  column->Add(gauge_, 0, wxEXPAND | wxALL, 6);
  column->Add(progress_, 0, wxALL, 6);
  SetSizer(column);

  setFolder(storedImportFolder());
  Bind(wxEVT_BUTTON, &CDatabaseImportPage::onChoose, this, kImportChoose);
  Bind(wxEVT_BUTTON, &CDatabaseImportPage::onImport, this, kImportRun);
  Bind(wxEVT_UPDATE_UI, &CDatabaseImportPage::onUpdateImport, this, kImportRun);
}

CDatabaseImportPage::~CDatabaseImportPage() = default;

// ChangeValue sets the text without sending a text event, unlike SetValue.
void CDatabaseImportPage::setFolder(const std::string& folder) {
  folder_->ChangeValue(wxString(folder.c_str(), *wxConvFileName));
}

void CDatabaseImportPage::showProgress() {
  progress_->SetLabel(wxString::Format("%d/%d", filesDone_, filesFound_));
  // With no files found the range is 1 instead of 0 and the text reads "0/0"; with 3 of 10 done
  // the gauge stands at 3 in a range of 10. The value is held within the range.
  gauge_->SetRange(std::max(filesFound_, 1));
  gauge_->SetValue(std::min(filesDone_, std::max(filesFound_, 1)));
}

// True means that the import ran, not that it succeeded: a cancelled or failed one returns true as
// well. An empty list of files goes through the same steps.
bool CDatabaseImportPage::runImport() {
  // The files are read through the game the search stands on.
  if (cc::searchView().state != cc::StateIdle) return false;
  const std::filesystem::path folder(std::string(folder_->GetValue().fn_str()));
  const std::vector<std::filesystem::path> files = importFiles(folder, recursive_->GetValue());
  filesFound_ = static_cast<int>(files.size());
  filesDone_ = 0;
  showProgress();
  ImportOutcome outcome;
  {
    // The inner block ends the dialog's life before the browser is refreshed and a message box can
    // appear, so the two modal windows never overlap.
    wxProgressDialog dialog(displayText(txtImport), wxString::Format("0/%d", filesFound_), std::max(filesFound_, 1),
                            this, wxPD_CAN_ABORT | wxPD_APP_MODAL | wxPD_AUTO_HIDE);
    outcome = importIntoDatabase(files, [this, &dialog](int done, int found) {
      filesDone_ = done;
      showProgress();
      // Update returns false once the player presses cancel, and this result goes back to
      // importIntoDatabase. The position is capped because the dialog does not accept a value
      // above its maximum.
      return dialog.Update(std::min(done, std::max(found, 1)), wxString::Format("%d/%d", done, found));
    });
  }
  showProgress();
  browser_.afterFileChanged();
  // The games went to the database; the game in progress is the one the
  // player had, and the windows still show it.
  showDatabaseProblem(this, outcome.failureText);
  return true;
}

void CDatabaseImportPage::onChoose(wxCommandEvent&) {
  wxDirDialog dialog(this, displayText(txtImport), folder_->GetValue());
  if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) return;
  const std::string folder(dialog.GetPath().fn_str());
  folder_->ChangeValue(dialog.GetPath());
  // The folder is remembered when it is picked here; a path typed into the box is used by
  // runImport but not stored by this page.
  storeImportFolder(folder);
}

void CDatabaseImportPage::onImport(wxCommandEvent&) { runImport(); }

// The same condition that runImport tests; the test there still counts, as runImport is public and
// can be called without the button.
void CDatabaseImportPage::onUpdateImport(wxUpdateUIEvent& event) { event.Enable(cc::searchView().state == cc::StateIdle); }

}  // namespace zm
