/*
 * Shows the engine's piece values in two columns of number fields and paints a sprite frame beside
 * each field. kPieceValueFields and kPieceValueOrder are walked with the same index, which ties a
 * field to its slot in the engine's values. showValues fills the fields from the engine, and
 * pageValues reads them back for applyPage, which also writes the settings store. The pictures are
 * not controls: onPaint places them from the fields' current positions.
 */
#include "player/sheets/engine_pieces_page.h"

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include "cc_engine/game/engine_options.h"
#include "player/frame/frame_settings.h"
#include "player/imaging/pictures.h"
#include "platform/settings/profile_store.h"
#include "player/sheets/engine_field_values.h"
#include "player/sheets/engine_page_controls.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

// With seven frames to a row the second row begins at frame 8. The page draws frames 1 to 6 and 8
// to 13, so the last one of each row is not used.
constexpr int kSpriteColumns = 7;
constexpr int kSpriteRows = 2;
constexpr int kPictureScale = 22;
// Room left of each column for the pictures, and the height they are
// centred in.
constexpr int kPictureRoom = 50;
constexpr int kPictureCell = 36;
// The first frame of each side's row; frames follow the page's order.
constexpr int kFirstFrame[2] = {1, 8};

}  // namespace

CPiecesValuePage::CPiecesValuePage(wxWindow* book)
    : SheetPage(book), pieces_(std::make_unique<CgdipSprite>(kPieceSpriteResource, kSpriteColumns, kSpriteRows)) {
  pieces_->setScale(kPictureScale);
  auto* columns = new wxBoxSizer(wxHORIZONTAL);
  for (const auto& side : kPieceValueFields) {
    auto* column = new wxBoxSizer(wxVERTICAL);
    for (const int id : side) {
      // Digits only: a shown value is never negative.
      auto* field = new wxTextCtrl(this, id, wxString(), wxDefaultPosition, wxSize(90, -1), 0,
                                   wxTextValidator(wxFILTER_DIGITS));
      // The same limit is used when the field is read, so no typed digit is dropped.
      field->SetMaxLength(kPieceFieldChars);
      column->Add(field, 0, wxTOP | wxBOTTOM, 6);
    }
    // The pictures start kPictureRoom left of the fields, which leaves 8 pixels free before them.
    columns->AddSpacer(kPictureRoom + 8);
    columns->Add(column);
  }
  auto* page = new wxBoxSizer(wxVERTICAL);
  page->Add(columns, 0, wxALL, 12);
  page->AddStretchSpacer();
  page->Add(new wxButton(this, kPageDefaultButton, displayText(txtDefault)), 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizer(page);
  Bind(wxEVT_PAINT, &CPiecesValuePage::onPaint, this);
  Bind(wxEVT_BUTTON, &CPiecesValuePage::onDefault, this, kPageDefaultButton);
}

// Defined here, where CgdipSprite is a complete type, because the unique_ptr has to delete it.
CPiecesValuePage::~CPiecesValuePage() = default;

void CPiecesValuePage::initPage() {
  showValues();
  Layout();
}

void CPiecesValuePage::showValues() {
  const PieceValues values = cc::engineOptions().pieceValues;
  for (std::size_t side = 0; side < 2; ++side) {
    for (std::size_t i = 0; i < kPieceValueOrder.size(); ++i) {
      const cc::PieceValueSlot slot = kPieceValueOrder[i];
      // The kind's offset comes off for display; storedPieceValue in pageValues is the way back,
      // so both must be given the same slot.
      setFieldNumber(*this, kPieceValueFields[side][i], shownPieceValue(values[side][slot], slot));
    }
  }
}

PieceValues CPiecesValuePage::pageValues() const {
  PieceValues values{};
  for (std::size_t side = 0; side < 2; ++side) {
    for (std::size_t i = 0; i < kPieceValueOrder.size(); ++i) {
      const cc::PieceValueSlot slot = kPieceValueOrder[i];
      values[side][slot] = storedPieceValue(fieldNumber(*this, kPieceValueFields[side][i], kPieceFieldChars), slot);
    }
  }
  return values;
}

bool CPiecesValuePage::applyPage() {
  // A store that was set stays open, as its owner closes it; the local one below is opened and
  // closed here.
  if (store_ != nullptr) {
    applyPieceValues(pageValues(), *store_);
    return true;
  }
  CProfileStore store;
  store.open(kPlayerProgramKey);
  applyPieceValues(pageValues(), store);
  store.close();
  return true;
}

void CPiecesValuePage::onPaint(wxPaintEvent&) {
  // Created before any early return: a wxPaintEvent handler must make a wxPaintDC even if it draws
  // nothing.
  wxPaintDC dc(this);
  const wxWindow* firstRed = FindWindow(kPieceValueFields[0][0]);
  const wxWindow* secondRed = FindWindow(kPieceValueFields[0][1]);
  if (firstRed == nullptr || secondRed == nullptr) return;
  const wxRect first = firstRed->GetRect();
  // The distance between two rows is measured, not assumed, so the pictures follow the fields'
  // real height.
  const int pitch = secondRed->GetRect().GetTop() - first.GetTop();
  for (std::size_t side = 0; side < 2; ++side) {
    const wxWindow* top = FindWindow(kPieceValueFields[side][0]);
    if (top == nullptr) continue;
    const int x = top->GetRect().GetLeft() - kPictureRoom;
    for (int row = 0; row < 6; ++row) {
      // Centres the picture on its field. With fields 24 high, (36 - 24) / 2 moves it 6 pixels up,
      // and the pitch is 24 plus two borders of 6, so row 2 starts at the first top + 72 - 6.
      const int y = first.GetTop() + row * pitch - (kPictureCell - first.GetHeight()) / 2;
      pieces_->drawFrame(dc, x, y, kFirstFrame[side] + row, 255);
    }
  }
}

void CPiecesValuePage::onDefault(wxCommandEvent&) {
  // Reaches the engine at once, while the settings store is written only by applyPage. The fields
  // are then filled again from the engine.
  setPieceValues(defaultPieceValues());
  showValues();
}

}  // namespace zm
