// The options sheet's first tab: contempt for each side, the hash tables'
// size, the game-knowledge level and selective search.
#pragma once

#include <cstdint>

#include "cc_engine/game/engine_options.h"
#include "player/sheets/option_controls.h"
#include "player/sheets/property_sheet.h"

class wxSlider;

namespace zm {

enum GeneralPageControl : int {
  kContemptRedField = 1054,
  kContemptBlackField = 1055,
  kHashSizeField = 1056,
  kKnowledgeSlider = 1065,
  kSelectiveSearchBox = 1110,
  kContemptRedLabel = 1114,
  kContemptBlackLabel = 1115,
  kHashSizeLabel = 1058,
  kKnowledgeLabel = 1060,
  kKnowledgeMinLabel = 1088,
  kKnowledgeMaxLabel = 1116,
};

class CMemoryAllocPage : public SheetPage {
 public:
  explicit CMemoryAllocPage(wxWindow* book);

  void initPage() override;
  bool applyPage() override;

  // Shows the numbers, the level and the selective-search box.
  void showValues(const cc::EngineOptions& options);
  // Validates the size of `options` (a message only when it is beyond the
  // memory) and, once it is good, makes it the checked size.
  bool acceptHashSize(cc::EngineOptions& options);

 private:
  void setLabels();
  void showKnowledgeLabel();
  void onDefault(wxCommandEvent& event);
  void onSlider(wxCommandEvent& event);

  wxSlider* knowledge_ = nullptr;
  OptionControls options_;
};

}  // namespace zm
