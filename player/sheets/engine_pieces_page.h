// The options sheet's tab of piece values: a field for each kind and side,
// shown less the kind's offset, each beside the piece's picture.
#pragma once

#include <array>
#include <memory>

#include "player/sheets/engine_page_values.h"
#include "player/sheets/property_sheet.h"

namespace zm {

class CProfileStore;
class CgdipSprite;

// The fields in the page's order: chariot, cannon, horse, elephant, adviser,
// pawn; red's column then black's.
inline constexpr std::array<std::array<int, 6>, 2> kPieceValueFields = {{
    {1068, 1072, 1074, 1076, 1078, 1080},
    {1082, 1084, 1086, 1088, 1090, 1092},
}};
inline constexpr int kPieceSpriteResource = 247;

class CPiecesValuePage : public SheetPage {
 public:
  explicit CPiecesValuePage(wxWindow* book);
  ~CPiecesValuePage() override;

  void initPage() override;
  bool applyPage() override;

  void showValues();
  // The values the fields hold, each within the allowed range.
  PieceValues pageValues() const;

  // The settings store the values are written to; the program's own when
  // none is set.
  void setStore(CProfileStore* store) { store_ = store; }

 private:
  void onPaint(wxPaintEvent& event);
  void onDefault(wxCommandEvent& event);

  std::unique_ptr<CgdipSprite> pieces_;
  CProfileStore* store_ = nullptr;
};

}  // namespace zm
