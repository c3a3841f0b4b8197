// The options sheet's first tab: contempt for each side, the hash tables'
// size, the game-knowledge level and selective search.
#pragma once

#include <cstdint>

#include "player/sheets/property_sheet.h"

class wxSlider;

namespace zm {

struct GeneralPageValues;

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

  // Shows the numbers and the level; the selective-search box shows its
  // setting only when `withSelective` is set.
  void showValues(const GeneralPageValues& values, bool withSelective);
  // Validates the size (a message only when it is beyond the memory) and,
  // once it is good, takes the level and selective search.
  bool checkAndApply();

 private:
  void setLabels();
  void showKnowledgeLabel();
  void onDefault(wxCommandEvent& event);
  void onSlider(wxCommandEvent& event);

  wxSlider* knowledge_ = nullptr;
  std::int32_t checkedHashSize_ = 0;
};

}  // namespace zm
