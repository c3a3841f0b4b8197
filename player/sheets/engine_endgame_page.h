// The options sheet's tab of the outside endgame library: how deep in the
// search it is asked, whether it is used, and which version is loaded.
#pragma once

#include "player/sheets/option_controls.h"
#include "player/sheets/property_sheet.h"

namespace zm {

enum EndgamePageControl : int {
  kLibraryDepthLabel = 1138,
  kLibraryDepthField = 1139,
  kUseLibraryBox = 1140,
  kInstallFolderField = 1141,
  kInstallFolderLabel = 1142,
  kLibraryVersionText = 1143,
};

class CEGPage : public SheetPage {
 public:
  explicit CEGPage(wxWindow* book);

  void initPage() override;
  bool applyPage() override;

  bool checkValues() const;

 private:
  void onDefault(wxCommandEvent& event);

  OptionControls options_;
};

}  // namespace zm
