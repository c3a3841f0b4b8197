// The database browser: a modeless dialog with the Games, Search and Import
// tabs on the left and, on the right, the selected game on a small board
// with step buttons, its comment, and Open, Delete, Undelete and Purge.
#pragma once

#include <wx/dialog.h>
#include <wx/timer.h>

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "player/database/database_session.h"

class wxButton;
class wxNotebook;
class wxTextCtrl;

namespace zm {

class CDatabaseGamesPage;
class CDatabaseSearchPage;
class CDatabaseImportPage;
class CListCtrlEx;
class PreviewBoard;

// Control numbers of the browser.
enum DatabaseBrowserControl : int {
  kBrowserOpen = 1104,
  kBrowserDelete = 1101,
  kBrowserUndelete = 1103,
  kBrowserPurge = 1102,
  kBrowserFirst = 1118,  // "<<"
  kBrowserBack = 1119,   // "<"
  kBrowserForward = 1120,
  kBrowserLast = 1121,
  kBrowserComment = 1112,
  kBrowserPreview = 1122,
  kBrowserSheet = 1123,
};

inline constexpr const char* kDatabaseBoxCaption = "Zorvan Database";

class CDatabaseDialog;

// Where the one browser lives while it is open; the main frame holds it. The
// browser leaves it from its close request on, and one still open when the
// slot goes is destroyed with it.
class DatabaseBrowserSlot {
 public:
  DatabaseBrowserSlot() = default;
  DatabaseBrowserSlot(const DatabaseBrowserSlot&) = delete;
  DatabaseBrowserSlot& operator=(const DatabaseBrowserSlot&) = delete;
  ~DatabaseBrowserSlot();

  // The open browser, or null.
  CDatabaseDialog* open() const { return browser_; }
  // Forgets the open browser and destroys its window; the next browse
  // command builds a new one.
  void close();

 private:
  friend class CDatabaseDialog;
  CDatabaseDialog* browser_ = nullptr;
  // Read by the browser, which may outlive the slot: null once it is gone.
  std::shared_ptr<DatabaseBrowserSlot*> handle_ = std::make_shared<DatabaseBrowserSlot*>(this);
};

class CDatabaseDialog : public wxDialog {
 public:
  // Enters `slot` as its open browser.
  CDatabaseDialog(wxWindow* parent, DatabaseBrowserSlot& slot);
  ~CDatabaseDialog() override;

  wxNotebook* sheet() const { return sheet_; }
  CDatabaseGamesPage* gamesPage() const { return gamesPage_; }
  CDatabaseSearchPage* searchPage() const { return searchPage_; }
  CDatabaseImportPage* importPage() const { return importPage_; }
  PreviewBoard* previewBoard() const { return preview_; }
  wxTextCtrl* commentBox() const { return comment_; }

  // Tabs, buttons, labels, headings and opening names in the current
  // language.
  void setLabels();

  // The list of the tab in front: the search results on the Search tab,
  // the games everywhere else.
  CListCtrlEx& shownList() const;
  // The record of the first selected row of the shown list, or null.
  GameRowRecord* selectedRecord() const;

  // Shows a game on the small board at its last position; null empties it.
  // A game gone from where the list shows it (another program changed the
  // file) is not shown: the list is read again and the user told.
  void previewGame(const GameRowRecord* record);
  // -2 to the start, -1 one back, 1 one forward, 2 to the end.
  void stepPreview(int how);

  // Loads the selected game, or has it loaded once the search stops; as the
  // preview, a game gone from where the list shows it is not loaded.
  void openSelectedGame();
  // Sets or clears the deleted flag of the selected game of the shown list.
  void markSelectedGame(bool deleted);
  void purgeDatabase();
  // After the file was purged, reset, imported into or changed: the games
  // list is read again and the search results go.
  void afterFileChanged();
  // After a delete, a purge, an open or a preview that another program's
  // change of the file kept from being made: the list read again, the
  // chosen game selected and shown in it when it is still there, and the
  // user told what was not made.
  void afterListReread(const ChosenGame* chosen, ListRereadFor what = ListRereadFor::Change);
  // Writes a game's deleted flag into every row that shows it.
  void showDeletedFlag(const GameRowRecord& record);

 private:
  void onButton(wxCommandEvent& event);
  void onUpdateFileButton(wxUpdateUIEvent& event);
  void onClose(wxCloseEvent& event);
  void onPendingTimer(wxTimerEvent& event);
  void leaveSlot();
  // Shows `shown` on the small board and its comment beside it.
  void showPreview(const GamePreview& shown);

  wxNotebook* sheet_ = nullptr;
  CDatabaseGamesPage* gamesPage_ = nullptr;
  CDatabaseSearchPage* searchPage_ = nullptr;
  CDatabaseImportPage* importPage_ = nullptr;
  PreviewBoard* preview_ = nullptr;
  wxTextCtrl* comment_ = nullptr;
  // Open, Delete, Undelete, Purge.
  std::array<wxButton*, 4> actions_{};
  wxTimer pendingTimer_;
  // The game an open waits to load once the search stops, as chosen.
  std::optional<ChosenGame> pendingChosen_;
  std::shared_ptr<DatabaseBrowserSlot*> slot_;
};

// The browse command: builds the browser into `slot` when there is none,
// else brings it to the front.
void openDatabaseBrowser(DatabaseBrowserSlot& slot, wxWindow* parent);
// "Load game" on a database file: an open browser takes it as if it were
// chosen there (its list, its path, the damage box); else the browser is
// built on it. False when the file is no database this program opens.
bool browseDatabaseFile(DatabaseBrowserSlot& slot, wxWindow* parent, const std::filesystem::path& path);
// After a game was stored from the main window: the open browser's games
// list is read again.
void refreshDatabaseBrowser(const DatabaseBrowserSlot& slot);

// A text of the database for a window: UTF-8, or byte for byte when a file
// name in it is not.
wxString shownDatabaseText(const std::string& text);
// A failure of the database in the database's message box; nothing for an
// empty text.
void showDatabaseProblem(wxWindow* parent, const std::string& text);

}  // namespace zm
