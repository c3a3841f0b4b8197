/*
 * Lists the games of the open database and lets the player choose another file or empty this one.
 * The free functions serve the games list and the search results alike: a row carries a bare
 * pointer to its record, so whoever fills a list must hold the block of records for as long as the
 * rows stand. fillGameList reads a fresh block, swaps it in, sorts the rows and has the search
 * page refill its boxes. Choosing and resetting a file both end in the browser's afterFileChanged.
 */
#include "player/database/games_page.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "cc_engine/game/database_session.h"
#include "platform/question/question_box.h"
#include "player/controls/list_ctrl_ex.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/database/search_page.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"

namespace zm {

namespace {

std::string rowText(const TranslatedText& row) { return displayText(row).utf8_string(); }

// The two numbers are the item data set by insertGameRow, turned back into records; the third is
// the sort column that sortGameList hands to the list.
int compareRows(std::uintptr_t a, std::uintptr_t b, std::intptr_t s) {
  return compareDatabaseGames(*reinterpret_cast<const GameRowRecord*>(a),
                              *reinterpret_cast<const GameRowRecord*>(b), static_cast<int>(s));
}

// Beside a heading's text: the sort mark the toolkit draws at its right and
// the header's own padding, generous as the theme decides them.
constexpr int kSortMarkRoom = 40;

// A column narrower than its heading cuts the heading and pushes the sort
// mark out of sight ("Len" under every language's word for length): each
// visible column is widened to its heading, a wider one keeps its width.
void widenToHeadings(CListCtrlEx& list, const std::vector<GameColumnSpec>& specs) {
  for (int c = 0; c < static_cast<int>(specs.size()); ++c) {
    const int width = list.columnWidth(c);
    if (width <= 0) continue;  // hidden: it keeps the width it is shown with again
    const wxString heading = wxString::FromUTF8(specs[static_cast<std::size_t>(c)].heading);
    // With a heading 35 pixels wide, 35 + 40 = 75 are needed: a column of 30 grows to 75, one of
    // 90 stays at 90.
    const int needed = list.GetTextExtent(heading).x + kSortMarkRoom;
    if (width < needed) list.setColumnWidth(c, needed);
  }
}

}  // namespace

// The position in this vector is the column number, so the order must match the cells of
// gameRowCells and constants such as kColumnOpening. The headings are looked up at the call, which
// is why relabelGameList can call again after a change of language. The results list gets slightly
// narrower result and length columns (20 and 25 instead of 25 and 30).
std::vector<GameColumnSpec> gameColumnSpecs(GameList list) {
  const bool games = list == GameList::Games;
  return {
      {"N\xC2\xB0", 30},
      {rowText(txtRed), 90},
      {"R", games ? 25 : 20},
      {rowText(txtBlack), 90},
      {rowText(txtDate), 60},
      {rowText(txtEvent), 90},
      {rowText(txtLength), games ? 30 : 25},
      {rowText(txtOpening), 90},
      {rowText(txtRound), 90},
      {"Del", 30},
  };
}

void setUpGameList(CListCtrlEx& list, GameList which) {
  const std::vector<GameColumnSpec> specs = gameColumnSpecs(which);
  for (int c = 0; c < static_cast<int>(specs.size()); ++c) {
    list.insertColumn(c, specs[static_cast<std::size_t>(c)].heading, specs[static_cast<std::size_t>(c)].width);
  }
  for (int c = 0; c < kGameColumnCount; ++c) list.setColumnHideable(c);
  list.showSortArrows();
  list.setSortedColumnHighlight(true);
  // Column 1, the red player, is set before the stored layout is restored, so it acts as the
  // starting value.
  list.setSortColumn(1);
  list.restoreColumnState();
  // Last, because it must measure the widths as they stand after the restore.
  widenToHeadings(list, specs);
}

// Changes the texts in place: the rows, their records and their order stay. The widths in the
// specs are not applied again, so a column the player made wider keeps its width. Of the cells
// only the opening is rewritten, and a row without a record is passed over.
void relabelGameList(CListCtrlEx& list, GameList which) {
  const std::vector<GameColumnSpec> specs = gameColumnSpecs(which);
  for (int c = 0; c < static_cast<int>(specs.size()); ++c) list.setColumnHeading(c, specs[static_cast<std::size_t>(c)].heading);
  widenToHeadings(list, specs);
  const bool pinyin = namesShownInPinyin();
  for (int row = 0; row < list.itemCount(); ++row) {
    if (const GameRowRecord* record = rowRecord(list, row))
      list.setItemText(row, kColumnOpening, gameRowCells(*record, pinyin, which)[kColumnOpening]);
  }
}

void sortGameList(CListCtrlEx& list) { list.sortItems(&compareRows, list.sortColumn()); }

// The pointer is borrowed from the block that the list's page holds; it is valid only until that
// block is released.
GameRowRecord* rowRecord(const CListCtrlEx& list, int row) {
  return reinterpret_cast<GameRowRecord*>(list.itemData(row));
}

// Stores the address of the record as the row's item data, not a copy. The record must therefore
// outlive the row, and the vector it lies in must not grow or move its elements while the row is
// shown.
void insertGameRow(CListCtrlEx& list, int index, GameRowRecord& record, GameList which, bool namesInPinyin) {
  auto cells = gameRowCells(record, namesInPinyin, which);
  list.insertItem(index, std::vector<std::string>(std::make_move_iterator(cells.begin()), std::make_move_iterator(cells.end())),
                  reinterpret_cast<std::uintptr_t>(&record));
}

CDatabaseGamesPage::CDatabaseGamesPage(wxWindow* parent, CDatabaseDialog& browser)
    : wxPanel(parent, wxID_ANY), browser_(browser) {
  list_ = new CListCtrlEx(this, kGamesList, wxDV_SINGLE | wxDV_ROW_LINES);
  list_->SetMinSize(wxSize(420, 300));
  // Until the sizer lays the page out after the first show, the list keeps
  // this size: never less than the toolkit needs for its scroll bars.
  list_->SetSize(list_->GetMinSize());
  setUpGameList(*list_, GameList::Games);

  path_ = new wxStaticText(this, kGamesPath, "No database", wxDefaultPosition, wxDefaultSize,
                           wxST_ELLIPSIZE_MIDDLE);
  auto* choose = new wxButton(this, kGamesChooseFile, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
  auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
  pathRow->Add(path_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  pathRow->Add(choose, 0);

  auto* totalRow = new wxBoxSizer(wxHORIZONTAL);
  totalLabel_ = new wxStaticText(this, kGamesTotalLabel, displayText(txtTotalGames));
  totalRow->Add(totalLabel_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 6);
  total_ = new wxStaticText(this, kGamesTotal, "0");
  totalRow->Add(total_, 1, wxALIGN_CENTER_VERTICAL);
  reset_ = new wxButton(this, kGamesReset, displayText(txtResetDatabase));
  totalRow->Add(reset_, 0);

  notice_ = new wxStaticText(this, kGamesNotice, wxEmptyString);
  notice_->SetForegroundColour(*wxRED);

  auto* column = new wxBoxSizer(wxVERTICAL);
  column->Add(list_, 1, wxEXPAND | wxALL, 4);
  column->Add(pathRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 4);
  column->Add(totalRow, 0, wxEXPAND | wxALL, 4);
  column->Add(notice_, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 4);
  SetSizer(column);

  Bind(wxEVT_BUTTON, &CDatabaseGamesPage::onChooseFile, this, kGamesChooseFile);
  Bind(wxEVT_BUTTON, &CDatabaseGamesPage::onReset, this, kGamesReset);
  // Asked again with the window's update events, so the button follows the file without being
  // switched at each place that opens or loses one.
  Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(databaseFileOpen()); }, kGamesReset);
  Bind(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, &CDatabaseGamesPage::onColumnClick, this, kGamesList);
  Bind(wxEVT_DATAVIEW_SELECTION_CHANGED, &CDatabaseGamesPage::onSelection, this, kGamesList);
  Bind(wxEVT_DATAVIEW_ITEM_ACTIVATED, &CDatabaseGamesPage::onActivated, this, kGamesList);

  // The stored file, when it is a database (or not there yet).
  const std::filesystem::path path = storedDatabasePath();
  // Only a path that opened is stored, so a failed start leaves the setting as it was.
  if (openDatabaseFile(path)) storeDatabasePath(path);
  showDatabasePath();
  // Needs total_ and notice_ to exist already, since it writes to both.
  fillGameList();
}

CDatabaseGamesPage::~CDatabaseGamesPage() = default;

void CDatabaseGamesPage::showDatabasePath() {
  path_->SetLabel(databaseFileOpen() ? wxString(cc::databaseInUse().databasePath.string().c_str(), *wxConvFileName) : wxString("No database"));
}

void CDatabaseGamesPage::setLabels() {
  totalLabel_->SetLabel(displayText(txtTotalGames));
  reset_->SetLabel(displayText(txtResetDatabase));
  relabelGameList(*list_, GameList::Games);
  // The new texts may be wider or narrower than the old ones, so the sizer has to place them
  // again.
  Layout();
}

void CDatabaseGamesPage::fillGameList() {
  const bool pinyin = namesShownInPinyin();
  // Read into a separate block first: the rows on screen still point into rows_, which must stay
  // until they are deleted.
  std::shared_ptr<std::vector<GameRowRecord>> rows = listGameRows();
  list_->beginBatch();
  list_->deleteAllItems();
  for (std::size_t n = 0; n < rows->size(); ++n) {
    // Rows go in by game number, so record n is game n; the sort below moves rows only and leaves
    // the block in that order.
    insertGameRow(*list_, static_cast<int>(n), (*rows)[n], GameList::Games, pinyin);
  }
  // The old records go only now, once no row of this list shows them; the
  // results keep theirs.
  rows_ = std::move(rows);
  sortGameList(*list_);
  list_->endBatch();
  total_->SetLabel(wxString::Format("%d", static_cast<int>(rows_->size())));
  notice_->SetLabel(shownDatabaseText(openDatabaseNotice()));
  Layout();
  // The search boxes take their values from the rows of this list, so they are filled after it.
  // The search page may be null, in which case there is nothing to refill.
  if (CDatabaseSearchPage* search = browser_.searchPage()) search->fillSearchCombos();
}

bool CDatabaseGamesPage::chooseDatabaseFile(std::filesystem::path path) {
  // A bare name gets the extension, "games" becoming "games.zvd", while "games.dat" is taken as
  // typed. An empty path stays empty rather than turning into a file called ".zvd".
  if (!path.empty() && !path.has_extension()) path += ".zvd";
  const bool opened = openDatabaseFile(path);
  if (opened) storeDatabasePath(path);
  showDatabasePath();
  // Runs after a failed opening too, since the file shown before may no longer be the one in use.
  // The message box comes after it, over a browser that is already up to date.
  browser_.afterFileChanged();
  showDatabaseProblem(this, openDatabaseNotice());
  return opened;
}

// False covers three cases: no file is open, the player said no, or the reset did not succeed.
// Only a failure brings up a message.
bool CDatabaseGamesPage::resetDatabase() {
  if (!databaseFileOpen()) return false;
  const wxString question = wxString::Format("%s ?", displayText(txtResetDatabase));
  if (!askYesNo(this, question, kDatabaseBoxCaption)) return false;
  const ChangeResult done = resetOpenDatabase();
  // Called whatever the result, so that the lists are brought in line with the file even after a
  // failed reset.
  browser_.afterFileChanged();
  if (done == ChangeResult::Failed) showDatabaseProblem(this, resetFailureText());
  return done == ChangeResult::Done;
}

void CDatabaseGamesPage::onChooseFile(wxCommandEvent&) {
  // The save style lets the player type the name of a file that does not exist yet, which an open
  // dialog with a must-exist rule would refuse. Without the overwrite flag, picking an existing
  // file asks no question.
  wxFileDialog dialog(this, displayText(txtDatabaseFile), wxEmptyString, wxEmptyString,
                      "(*.zvd) Zorvan database format (*.zvd)|*.zvd", wxFD_SAVE);
  if (dialog.ShowModal() != wxID_OK) return;
  chooseDatabaseFile(std::filesystem::path(std::string(dialog.GetPath().fn_str())));
}

void CDatabaseGamesPage::onReset(wxCommandEvent&) { resetDatabase(); }

void CDatabaseGamesPage::onColumnClick(wxDataViewEvent&) { sortGameList(*list_); }

void CDatabaseGamesPage::onSelection(wxDataViewEvent&) {
  const int row = list_->firstSelectedItem();
  // The event also arrives when a selection is lifted; the row is then negative and the preview is
  // left alone.
  if (row >= 0) browser_.previewGame(rowRecord(*list_, row));
}

void CDatabaseGamesPage::onActivated(wxDataViewEvent&) { browser_.openSelectedGame(); }

}  // namespace zm
