// The Import tab of the database browser: every game file of a folder (and
// its subfolders when asked) is read and appended to the database, with the
// progress shown and a cancel on the way.
#pragma once

#include <wx/panel.h>

class wxCheckBox;
class wxGauge;
class wxStaticText;
class wxTextCtrl;

namespace zm {

class CDatabaseDialog;

enum DatabaseImportControl : int {
  kImportFolder = 1096,
  kImportChoose = 1091,
  kImportRun = 1094,
  kImportRecursive = 1144,
  kImportGauge = 1098,
  kImportProgress = 1099,
};

inline constexpr int kImportFolderLimit = 498;

class CDatabaseImportPage : public wxPanel {
 public:
  CDatabaseImportPage(wxWindow* parent, CDatabaseDialog& browser);
  ~CDatabaseImportPage() override;

  wxTextCtrl* folderBox() const { return folder_; }
  wxCheckBox* recursiveBox() const { return recursive_; }
  const wxStaticText* progressText() const { return progress_; }

  // Imports the folder of the edit box; false while the engine is busy.
  bool runImport();
  void setFolder(const std::string& folder);

  int filesDone() const { return filesDone_; }
  int filesFound() const { return filesFound_; }

 private:
  void showProgress();
  void onChoose(wxCommandEvent& event);
  void onImport(wxCommandEvent& event);
  void onUpdateImport(wxUpdateUIEvent& event);

  CDatabaseDialog& browser_;
  wxTextCtrl* folder_ = nullptr;
  wxCheckBox* recursive_ = nullptr;
  wxGauge* gauge_ = nullptr;
  wxStaticText* progress_ = nullptr;
  int filesDone_ = 0;
  int filesFound_ = 0;
};

}  // namespace zm
