// The options sheet's tab of the learning table: its size, how full it is,
// the two learning switches and the deletion of the learning files.
#pragma once

#include <cstdint>

#include "player/sheets/option_controls.h"
#include "player/sheets/property_sheet.h"

namespace zm {

enum LearningPageControl : int {
  kLearningSizeField = 1057,
  kLearningSizeLabel = 1059,
  kLearningShareField = 1063,
  kLearningShareLabel = 1061,
  kKillerShareField = 1066,
  kKillerShareLabel = 1062,
  kUseLearningBox = 1069,
  kLearnMovesBox = 1071,
  kTotalAmnesyButton = 1070,
};

class CLearningAllocPage : public SheetPage {
 public:
  explicit CLearningAllocPage(wxWindow* book);

  void initPage() override;
  bool applyPage() override;

  // The size field shows `megabytes`; the share and the boxes show the
  // current table and switches.
  void showValues(std::int32_t megabytes);
  void setLabels();

 private:
  void enableSizeField();
  void onSwitch(wxCommandEvent& event);
  void onTotalAmnesy(wxCommandEvent& event);
  void onDefault(wxCommandEvent& event);

  OptionControls options_;
};

}  // namespace zm
