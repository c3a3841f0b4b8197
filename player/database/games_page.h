// The Games tab of the database browser: every game of the file in a list
// with hideable, reorderable and sortable columns, the file's name with its
// "..." chooser, the number of games and the reset button.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/panel.h>

#include "player/database/game_rows.h"

class wxButton;
class wxDataViewEvent;
class wxStaticText;

namespace zm {

class CDatabaseDialog;
class CListCtrlEx;

enum DatabaseGamesControl : int {
  kGamesList = 1085,
  kGamesPath = 1093,
  kGamesChooseFile = 1091,
  kGamesTotalLabel = 1100,
  kGamesTotal = 1101,
  kGamesReset = 1119,
  kGamesNotice = 1124,
};

// The shown headings and widths of the ten columns (UTF-8 headings).
struct GameColumnSpec {
  std::string heading;
  int width;
};
std::vector<GameColumnSpec> gameColumnSpecs(GameList list);

// Both lists' columns, sort marks, shading and stored layout.
void setUpGameList(CListCtrlEx& list, GameList which);
// Both lists' headings and opening names in the current language.
void relabelGameList(CListCtrlEx& list, GameList which);
// The list's sort through compareDatabaseGames under its sort column.
void sortGameList(CListCtrlEx& list);
// The record behind a row of either list, or null.
GameRowRecord* rowRecord(const CListCtrlEx& list, int row);
// Adds a row for a record with its cells.
void insertGameRow(CListCtrlEx& list, int index, GameRowRecord& record, GameList which, bool namesInPinyin);

class CDatabaseGamesPage : public wxPanel {
 public:
  CDatabaseGamesPage(wxWindow* parent, CDatabaseDialog& browser);
  ~CDatabaseGamesPage() override;

  CListCtrlEx& list() const { return *list_; }
  // Reads every game's header from the open file into the list, in the
  // list's sort order.
  void fillGameList();
  // The records of the list as it stands (record n is game n).
  const std::shared_ptr<std::vector<GameRowRecord>>& rowBlock() const { return rows_; }

  // A file chosen with "...": the same check as at start; false when the
  // file is no database (no database is then shown). A file found damaged
  // says so in a message box.
  bool chooseDatabaseFile(std::filesystem::path path);
  // Asks first; true when the file was emptied.
  bool resetDatabase();
  void showDatabasePath();
  wxStaticText& notice() const { return *notice_; }
  // Its texts, the list's headings and openings, in the current language.
  void setLabels();

 private:
  void onChooseFile(wxCommandEvent& event);
  void onReset(wxCommandEvent& event);
  void onColumnClick(wxDataViewEvent& event);
  void onSelection(wxDataViewEvent& event);
  void onActivated(wxDataViewEvent& event);

  CDatabaseDialog& browser_;
  CListCtrlEx* list_ = nullptr;
  wxStaticText* path_ = nullptr;
  wxStaticText* total_ = nullptr;
  wxStaticText* notice_ = nullptr;  // what the scan found wrong with the file
  wxStaticText* totalLabel_ = nullptr;
  wxButton* reset_ = nullptr;
  std::shared_ptr<std::vector<GameRowRecord>> rows_;
};

}  // namespace zm
