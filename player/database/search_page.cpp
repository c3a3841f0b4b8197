/*
 * Searches the games that the games page has already loaded, without reading the file again.
 * searchInDatabase tests the rows of the games list, while searchFromResults only thins out the
 * rows already found. Result rows point into the games page's block of records, and resultRows_
 * shares that block so that it survives a refill of the games list. The ticks of the result boxes
 * are kept in the profile store, the filter texts are not.
 */
#include "player/database/search_page.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "player/controls/list_ctrl_ex.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/database/games_page.h"
#include "platform/settings/profile_store.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

struct ResultBox {
  int control;
  const char* label;
  const char* entry;
};
// The third text is the name under which the tick is stored; renaming one makes the box forget its
// stored state.
constexpr ResultBox kResultBoxes[] = {
    {kSearchRedWins, "1-0", "redWin"},
    {kSearchBlackWins, "0-1", "redLoses"},
    {kSearchDraws, "0-0", "Draw"},
    {kSearchNoResult, "*", "STAR"},
};

struct FilterBox {
  int control;
  const TranslatedText* label;
};
// The order fixes which entry of filterLabels_ belongs to which box, and that array has room for
// four. The labels are pointers to translation rows, so setLabels can look them up again in
// another language.
constexpr FilterBox kFilterBoxes[] = {
    {kSearchRed, &txtRed}, {kSearchBlack, &txtBlack}, {kSearchEvent, &txtEvent}, {kSearchOpening, &txtOpening}};

wxArrayString toArray(const std::vector<std::string>& texts) {
  wxArrayString array;
  array.reserve(texts.size());
  for (const std::string& text : texts) array.push_back(wxString::FromUTF8(text));
  return array;
}

}  // namespace

CDatabaseSearchPage::CDatabaseSearchPage(wxWindow* parent, CDatabaseDialog& browser)
    : wxPanel(parent, wxID_ANY), browser_(browser) {
  auto* filters = new wxFlexGridSizer(2, 4, 6);
  filters->AddGrowableCol(1);
  for (std::size_t i = 0; i < std::size(kFilterBoxes); ++i) {
    filterLabels_[i] = new wxStaticText(this, wxID_ANY, displayText(*kFilterBoxes[i].label));
    filters->Add(filterLabels_[i], 0, wxALIGN_CENTER_VERTICAL);
    filters->Add(new wxComboBox(this, kFilterBoxes[i].control, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0,
                                nullptr, wxCB_DROPDOWN | wxCB_SORT),
                 1, wxEXPAND);
  }
  CProfileStore store;
  store.open(kPlayerProgramKey);
  auto* boxes = new wxBoxSizer(wxHORIZONTAL);
  for (const ResultBox& box : kResultBoxes) {
    auto* check = new wxCheckBox(this, box.control, box.label);
    // A box with nothing stored starts ticked, because the default is 1.
    check->SetValue(store.getInt(kSearchSection, box.entry, 1) != 0);
    boxes->Add(check, 0, wxRIGHT, 12);
    Bind(wxEVT_CHECKBOX, &CDatabaseSearchPage::onResultBox, this, box.control);
  }
  store.close();
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  buttons->Add(new wxButton(this, kSearchAll, displayText(txtSearchInDatabase)), 0, wxRIGHT, 6);
  buttons->Add(new wxButton(this, kSearchResults, displayText(txtSearchFromResults)), 0);

  // Several results can be selected at once, unlike in the games list.
  list_ = new CListCtrlEx(this, kSearchList, wxDV_MULTIPLE | wxDV_ROW_LINES);
  list_->SetMinSize(wxSize(420, 200));
  setUpGameList(*list_, GameList::Results);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(filters, 0, wxEXPAND | wxALL, 4);
  column->Add(boxes, 0, wxALL, 4);
  column->Add(buttons, 0, wxALL, 4);
  column->Add(list_, 1, wxEXPAND | wxALL, 4);
  SetSizer(column);

  Bind(wxEVT_BUTTON, &CDatabaseSearchPage::onSearchAll, this, kSearchAll);
  Bind(wxEVT_BUTTON, &CDatabaseSearchPage::onSearchResults, this, kSearchResults);
  Bind(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, &CDatabaseSearchPage::onColumnClick, this, kSearchList);
  Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &CDatabaseSearchPage::onSelection, this, kSearchList);
  Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &CDatabaseSearchPage::onActivated, this, kSearchList);
  // Comes after the boxes are made, since it finds them by their control numbers.
  fillSearchCombos();
}

CDatabaseSearchPage::~CDatabaseSearchPage() = default;

// Looks the box up among this page's windows by number. A number that belongs to no combo box
// gives null, and the callers here use the result untested, so they must pass one of the four
// filter numbers.
wxComboBox* CDatabaseSearchPage::combo(int control) const {
  return dynamic_cast<wxComboBox*>(FindWindow(control));
}

wxCheckBox* CDatabaseSearchPage::resultBox(int control) const {
  return dynamic_cast<wxCheckBox*>(FindWindow(control));
}

// Offers the values found in the loaded games. Without a games page the list of records is empty
// and the boxes are filled from nothing. Set replaces the entries and can lose the typed text,
// which is why setLabels saves it first.
void CDatabaseSearchPage::fillSearchCombos() {
  std::vector<const GameRowRecord*> records;
  if (const CDatabaseGamesPage* gamesPage = browser_.gamesPage()) {
    const CListCtrlEx& games = gamesPage->list();
    records.reserve(static_cast<std::size_t>(games.itemCount()));
    for (int row = 0; row < games.itemCount(); ++row) records.push_back(rowRecord(games, row));
  }
  const SearchComboValues values = searchComboValues(records, namesShownInPinyin());
  // One call per box: a box fed entry by entry would search itself each time.
  combo(kSearchRed)->Set(toArray(values.red));
  combo(kSearchBlack)->Set(toArray(values.black));
  combo(kSearchEvent)->Set(toArray(values.event));
  combo(kSearchOpening)->Set(toArray(values.opening));
}

void CDatabaseSearchPage::setLabels() {
  for (std::size_t i = 0; i < std::size(kFilterBoxes); ++i)
    filterLabels_[i]->SetLabel(displayText(*kFilterBoxes[i].label));
  FindWindow(kSearchAll)->SetLabel(displayText(txtSearchInDatabase));
  FindWindow(kSearchResults)->SetLabel(displayText(txtSearchFromResults));
  relabelGameList(*list_, GameList::Results);
  // The typed texts are taken out before the refill and put back after it; ChangeValue does so
  // without sending text events.
  std::array<wxString, std::size(kFilterBoxes)> typed;
  for (std::size_t i = 0; i < typed.size(); ++i) typed[i] = combo(kFilterBoxes[i].control)->GetValue();
  fillSearchCombos();
  for (std::size_t i = 0; i < typed.size(); ++i) combo(kFilterBoxes[i].control)->ChangeValue(typed[i]);
  Layout();
}

// The rows go first, then the block they point into; the other way round, rows would for a moment
// refer to released records.
void CDatabaseSearchPage::clearResults() {
  list_->deleteAllItems();
  resultRows_.reset();
}

SearchFilter CDatabaseSearchPage::currentFilter() const {
  SearchFilter filter;
  filter.red = combo(kSearchRed)->GetValue().utf8_string();
  filter.black = combo(kSearchBlack)->GetValue().utf8_string();
  filter.event = combo(kSearchEvent)->GetValue().utf8_string();
  filter.opening = combo(kSearchOpening)->GetValue().utf8_string();
  filter.redWins = resultBox(kSearchRedWins)->GetValue();
  filter.blackWins = resultBox(kSearchBlackWins)->GetValue();
  filter.draws = resultBox(kSearchDraws)->GetValue();
  filter.noResult = resultBox(kSearchNoResult)->GetValue();
  return filter;
}

// Builds the results anew from the games list, whatever was found before. The records are not
// copied: both lists point to the same ones.
void CDatabaseSearchPage::searchInDatabase() {
  const SearchFilter filter = currentFilter();
  const bool pinyin = namesShownInPinyin();
  std::vector<GameRowRecord*> found;
  std::shared_ptr<std::vector<GameRowRecord>> rows;
  if (const CDatabaseGamesPage* gamesPage = browser_.gamesPage()) {
    // Taken together with the rows, so the block held is the one the found pointers lie in.
    rows = gamesPage->rowBlock();
    const CListCtrlEx& games = gamesPage->list();
    for (int row = 0; row < games.itemCount(); ++row) {
      GameRowRecord* record = rowRecord(games, row);
      if (record != nullptr && gamePassesFilter(*record, filter, pinyin)) found.push_back(record);
    }
  }
  // The results stand in the order of their numbers' texts until a column
  // is clicked.
  std::stable_sort(found.begin(), found.end(), [](const auto* a, const auto* b) { return numberTextBefore(*a, *b); });
  list_->beginBatch();
  list_->deleteAllItems();
  for (std::size_t i = 0; i < found.size(); ++i) {
    insertGameRow(*list_, static_cast<int>(i), *found[i], GameList::Results, pinyin);
  }
  // Replaced only after the old result rows are gone, as this may release the last hold on the
  // block they pointed into.
  resultRows_ = std::move(rows);
  list_->endBatch();
}

// Can only shrink the results: a filter made wider again brings nothing back until
// searchInDatabase runs. The remaining rows keep their order and still point into resultRows_,
// which therefore stays as it is.
void CDatabaseSearchPage::searchFromResults() {
  const SearchFilter filter = currentFilter();
  const bool pinyin = namesShownInPinyin();
  list_->beginBatch();
  list_->deleteItemsWhere([&](std::uintptr_t data) {
    const auto* record = reinterpret_cast<const GameRowRecord*>(data);
    // A row without a record cannot be tested and is removed with the misses.
    return record == nullptr || !gamePassesFilter(*record, filter, pinyin);
  });
  list_->endBatch();
}

void CDatabaseSearchPage::onSearchAll(wxCommandEvent&) { searchInDatabase(); }
void CDatabaseSearchPage::onSearchResults(wxCommandEvent&) { searchFromResults(); }

void CDatabaseSearchPage::onResultBox(wxCommandEvent&) {
  CProfileStore store;
  store.open(kPlayerProgramKey);
  // A click on one box writes the state of all four, as 1 or 0, matching what the constructor
  // reads.
  for (const ResultBox& box : kResultBoxes) store.writeInt(kSearchSection, box.entry, resultBox(box.control)->GetValue() ? 1 : 0);
  store.close();
}

void CDatabaseSearchPage::onColumnClick(wxDataViewEvent&) { sortGameList(*list_); }

void CDatabaseSearchPage::onSelection(wxDataViewEvent&) {
  // With several rows selected, the first one is previewed.
  const int row = list_->firstSelectedItem();
  if (row >= 0) browser_.previewGame(rowRecord(*list_, row));
}

void CDatabaseSearchPage::onActivated(wxDataViewEvent&) { browser_.openSelectedGame(); }

}  // namespace zm
