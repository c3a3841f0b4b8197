// The Search tab of the database browser: filters by player, event, opening
// and result over all games or over the current results, with the results
// in a list of the same columns as the games.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include <wx/panel.h>

#include "player/database/game_rows.h"

class wxCheckBox;
class wxComboBox;
class wxDataViewEvent;
class wxStaticText;

namespace zm {

class CDatabaseDialog;
class CListCtrlEx;

enum DatabaseSearchControl : int {
  kSearchRed = 1103,
  kSearchBlack = 1104,
  kSearchEvent = 1110,
  kSearchOpening = 1111,
  kSearchRedWins = 1109,
  kSearchBlackWins = 1112,
  kSearchDraws = 1113,
  kSearchNoResult = 1114,
  kSearchAll = 1107,
  kSearchResults = 1108,
  kSearchList = 1085,
};

inline constexpr const char* kSearchSection = "Search";

class CDatabaseSearchPage : public wxPanel {
 public:
  CDatabaseSearchPage(wxWindow* parent, CDatabaseDialog& browser);
  ~CDatabaseSearchPage() override;

  CListCtrlEx& list() const { return *list_; }
  wxComboBox* combo(int control) const;
  wxCheckBox* resultBox(int control) const;

  // The boxes' values from the games list as it stands.
  void fillSearchCombos();
  // Only the results go (after the file changed).
  void clearResults();
  // Its texts, the list's headings and openings and the openings offered in
  // the current language; what the boxes hold stays.
  void setLabels();

  SearchFilter currentFilter() const;
  void searchInDatabase();
  void searchFromResults();

 private:
  void onSearchAll(wxCommandEvent& event);
  void onSearchResults(wxCommandEvent& event);
  void onResultBox(wxCommandEvent& event);
  void onColumnClick(wxDataViewEvent& event);
  void onSelection(wxDataViewEvent& event);
  void onActivated(wxDataViewEvent& event);

  CDatabaseDialog& browser_;
  CListCtrlEx* list_ = nullptr;
  std::array<wxStaticText*, 4> filterLabels_{};
  // The games list's records the results were found in.
  std::shared_ptr<std::vector<GameRowRecord>> resultRows_;
};

}  // namespace zm
