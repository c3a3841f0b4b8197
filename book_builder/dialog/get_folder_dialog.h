// The small dialog behind "...": a folder typed in or found with Browse.
#pragma once

#include <string>

#include <wx/dialog.h>

class wxTextCtrl;

namespace bb {

inline constexpr const char* kBrowseTitle = "Sample of  getting folder.";

class CGetFolderDlg : public wxDialog {
 public:
  explicit CGetFolderDlg(wxWindow* parent);

  // The folder text as bytes of a path; empty until one is typed or chosen.
  std::string folder() const;
  void setFolder(const std::string& folder);

 private:
  void onBrowse(wxCommandEvent& event);

  wxTextCtrl* edit_;

  wxDECLARE_EVENT_TABLE();
};

}  // namespace bb
