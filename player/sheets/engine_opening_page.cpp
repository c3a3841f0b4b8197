/*
 * Builds a block of controls for each of the two opening books and translates between them and the
 * engine's book names and modes. kBookControls drives the loops: its entry b belongs to
 * bookModes[b], and position i of modeButtons matches kModeRows[i] and kModeOfButton[i], so these
 * orders must change together. showValues() turns a stored mode into a ticked box and a chosen
 * radio button, and pageOptions() turns the controls back into options. A book that is not used
 * keeps its name, but its name field and mode buttons are disabled.
 */
#include "player/sheets/engine_opening_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "cc_engine/game/engine_options.h"
#include "cc_engine/search/book_format.h"
#include "player/sheets/engine_field_values.h"
#include "player/sheets/engine_page_controls.h"
#include "player/sheets/engine_page_values.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

// A stored name is bytes; one that is not UTF-8 is still shown.
wxString nameText(const std::string& name) {
  // FromUTF8() gives an empty string for malformed bytes, so an empty text from a name that is not
  // empty marks a failed conversion. Latin-1 has a character for each byte value, so the second
  // attempt cannot fail the same way: a lone byte 0xE9 shows as é.
  const wxString text = wxString::FromUTF8(name);
  return text.empty() && !name.empty() ? wxString(name.c_str(), wxConvISO8859_1) : text;
}

// The mode buttons' texts, in the order of the buttons.
const TranslatedText* const kModeRows[] = {&txtNormal, &txtTournament, &txtBlitz};

}  // namespace

COpeningBookPage::COpeningBookPage(wxWindow* book) : SheetPage(book) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  for (const BookControls& c : kBookControls) {
    auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
    nameRow->Add(new wxCheckBox(this, c.useBox, wxString()), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    nameRow->Add(new wxStaticText(this, c.label, displayText(txtOpening)), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
    auto* name = new wxTextCtrl(this, c.nameField, wxString(), wxDefaultPosition, wxSize(220, -1));
    name->SetMaxLength(kBookNameChars);
    nameRow->Add(name, 1, wxEXPAND);
    auto* modeRow = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP on the first button opens a new group. Without it the second book's buttons would
    // join the first book's, and choosing a mode for one would clear the other's.
    for (std::size_t i = 0; i < c.modeButtons.size(); ++i)
      modeRow->Add(new wxRadioButton(this, c.modeButtons[i], displayText(*kModeRows[i]), wxDefaultPosition,
                                     wxDefaultSize, i == 0 ? wxRB_GROUP : 0),
                   0, wxRIGHT, 12);
    // Created straight after the three mode buttons and without wxRB_GROUP, so that it falls into
    // this book's group; the next book's first button then starts a group of its own.
    auto* none = new wxRadioButton(this, wxID_ANY, wxString());
    none->Hide();
    // The index is the distance of `c` from the start of the array, 0 or 1. This holds only while
    // `c` is a reference into kBookControls; a copy would have an unrelated address.
    noMode_[static_cast<std::size_t>(&c - kBookControls.data())] = none;
    column->Add(nameRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 12);
    column->Add(modeRow, 0, wxLEFT | wxTOP, 12);
    column->AddSpacer(8);
    Bind(wxEVT_CHECKBOX, &COpeningBookPage::onUseBox, this, c.useBox);
  }
  column->AddStretchSpacer();
  column->Add(new wxButton(this, kPageDefaultButton, wxString()), 0, wxALIGN_RIGHT | wxALL, 12);
  SetSizer(column);
  // Labelled from the start, so that the sheet is sized for its texts.
  setLabels();
  Bind(wxEVT_BUTTON, &COpeningBookPage::onDefault, this, kPageDefaultButton);
}

void COpeningBookPage::initPage() {
  showValues(cc::engineOptions());
  Layout();
}

void COpeningBookPage::setLabels() {
  for (const BookControls& c : kBookControls) {
    setLabel(*this, c.label, txtOpening);
    for (std::size_t i = 0; i < c.modeButtons.size(); ++i) setLabel(*this, c.modeButtons[i], *kModeRows[i]);
  }
  setLabel(*this, kPageDefaultButton, txtDefault);
}

void COpeningBookPage::showValues(const cc::EngineOptions& options) {
  for (int b = 0; b < 2; ++b) {
    const BookControls& c = kBookControls[static_cast<std::size_t>(b)];
    setFieldText(*this, c.nameField, nameText(options.*c.name));
    const cc::BookMode mode = options.bookModes[static_cast<std::size_t>(b)];
    setChecked(*this, c.useBox, mode != cc::BookUnused);
    enableBook(b, mode != cc::BookUnused);
    if (mode != cc::BookUnused) showMode(b, mode);
  }
  setLabels();
}

cc::EngineOptions COpeningBookPage::pageOptions() const {
  // Options that have no control on this page pass through with the engine's current values.
  cc::EngineOptions options = cc::engineOptions();
  for (std::size_t b = 0; b < 2; ++b) {
    const BookControls& c = kBookControls[b];
    if (!isChecked(*this, c.useBox)) {
      options.bookModes[b] = cc::BookUnused;
    } else {
      for (std::size_t i = 0; i < c.modeButtons.size(); ++i)
        if (isChecked(*this, c.modeButtons[i])) options.bookModes[b] = kModeOfButton[i];
    }
    const auto* name = dynamic_cast<const wxTextCtrl*>(FindWindow(c.nameField));
    // The cut counts characters before the conversion to UTF-8, so the stored name can take more
    // bytes than kBookNameChars. A missing field gives an empty name.
    options.*c.name = name == nullptr ? std::string() : name->GetValue().Left(kBookNameChars).utf8_string();
  }
  return options;
}

bool COpeningBookPage::applyPage() {
  applyBookOptions(pageOptions());
  return true;
}

void COpeningBookPage::enableBook(int book, bool used) {
  const BookControls& c = kBookControls[static_cast<std::size_t>(book)];
  enableControl(*this, c.nameField, used);
  for (const int id : c.modeButtons) enableControl(*this, id, used);
}

void COpeningBookPage::showMode(int book, cc::BookMode mode) {
  const BookControls& c = kBookControls[static_cast<std::size_t>(book)];
  for (std::size_t i = 0; i < c.modeButtons.size(); ++i) {
    if (kModeOfButton[i] != mode) continue;
    setChecked(*this, c.modeButtons[i], true);
    return;
  }
  // Reached when no visible button stands for the mode, as with cc::BookUnused. Turning on the
  // hidden button makes the group clear the other three.
  if (auto* none = dynamic_cast<wxRadioButton*>(noMode_[static_cast<std::size_t>(book)])) none->SetValue(true);
}

// Ticking box 1133 gives b = 1, enables that book's controls and selects Normal. Unticking it
// while Blitz is on calls showMode(1, cc::BookUnused), which matches no button and so turns on the
// hidden one.
void COpeningBookPage::onUseBox(wxCommandEvent& event) {
  for (int b = 0; b < 2; ++b) {
    const BookControls& c = kBookControls[static_cast<std::size_t>(b)];
    if (c.useBox != event.GetId()) continue;
    const bool used = event.IsChecked();
    enableBook(b, used);
    // On: Normal. Off: Tournament and Blitz are cleared, Normal stays as it was.
    if (used || !isChecked(*this, c.modeButtons[0])) showMode(b, used ? cc::BookNormal : cc::BookUnused);
  }
}

void COpeningBookPage::onDefault(wxCommandEvent&) {
  // Runs before cc::engineOptions() is read, so whatever it changes there is included in the
  // values shown.
  setDefaultBookModes();
  showValues(defaultBookOptions(cc::engineOptions()));
}

}  // namespace zm
