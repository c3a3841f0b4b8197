/*
 * Builds the browser window, turns its clicks into calls on the database session and shows the
 * answers in the lists and the preview. A command starts from the selected row of the list in
 * front and copies that game with chooseGame before the session is asked. Where the answer is
 * ListReread, afterListReread refills the lists through afterFileChanged and looks the copy up
 * again by its content. An open asked for during a search ends later, in a timer that polls the
 * session. The browser and its slot share a handle, so either can go first.
 */
#include "player/database/database_browser.h"

#include <cstdlib>
#include <optional>
#include <utility>

#include <wx/button.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include "cc_engine/game/database_session.h"
#include "player/controls/list_ctrl_ex.h"
#include "player/controls/message_box.h"
#include "player/database/database_session.h"
#include "player/database/games_page.h"
#include "player/database/import_page.h"
#include "player/database/preview_board.h"
#include "player/database/search_page.h"
#include "player/dialogs/dialog_fit.h"
#include "player/screen/screen_area.h"
#include "player/text/display_text.h"
#include "player/text/translation_rows.h"
#include "resources/embedded_resources.h"

namespace zm {

namespace {

constexpr int kBrowserIcon = 31235;

// Entry i belongs to actions_[i]: the constructor and setLabels walk the two together, so both
// must keep the same length and order. The order also fills the two-column grid row by row, Open
// and Delete above Undelete and Purge.
constexpr std::array<std::pair<int, const TranslatedText*>, 4> kActions = {{
    {kBrowserOpen, &txtOpen}, {kBrowserDelete, &txtDelete}, {kBrowserUndelete, &txtUndelete}, {kBrowserPurge, &txtPurge}}};
constexpr const TranslatedText* kTabs[] = {&txtGames, &txtSearch, &txtImport};
constexpr int kPendingPollMs = 100;

void setIconFromResource(wxTopLevelWindow& window) {
  const auto png = findResource(ResourceKind::Icon, kBrowserIcon);
  if (png.empty()) return;
  wxMemoryInputStream in(png.data(), png.size());
  const wxImage image(in, wxBITMAP_TYPE_PNG);
  if (!image.IsOk()) return;
  wxIcon icon;
  icon.CopyFromBitmap(wxBitmap(image));
  window.SetIcon(icon);
}

}  // namespace

// The shared handle is emptied first. Destroy only queues a top-level window for deletion, so the
// browser's destructor runs after the slot is gone, and its leaveSlot must find null there rather
// than a dead slot.
DatabaseBrowserSlot::~DatabaseBrowserSlot() {
  *handle_ = nullptr;
  close();
}

void DatabaseBrowserSlot::close() {
  if (browser_ != nullptr) std::exchange(browser_, nullptr)->Destroy();
}

CDatabaseDialog::CDatabaseDialog(wxWindow* parent, DatabaseBrowserSlot& slot)
    : wxDialog(parent, wxID_ANY, "Database", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      pendingTimer_(this),
      slot_(slot.handle_) {
  slot.browser_ = this;
  sheet_ = new wxNotebook(this, kBrowserSheet);
  gamesPage_ = new CDatabaseGamesPage(sheet_, *this);
  searchPage_ = new CDatabaseSearchPage(sheet_, *this);
  importPage_ = new CDatabaseImportPage(sheet_, *this);
  sheet_->AddPage(gamesPage_, displayText(*kTabs[0]), true);
  sheet_->AddPage(searchPage_, displayText(*kTabs[1]));
  sheet_->AddPage(importPage_, displayText(*kTabs[2]));

  preview_ = new PreviewBoard(this, kBrowserPreview);
  auto* steps = new wxBoxSizer(wxHORIZONTAL);
  const std::pair<int, const char*> kSteps[] = {
      {kBrowserFirst, "<<"}, {kBrowserBack, "<"}, {kBrowserForward, ">"}, {kBrowserLast, ">>"}};
  for (const auto& [id, label] : kSteps) {
    steps->Add(new wxButton(this, id, label, wxDefaultPosition, wxSize(44, -1)), 1, wxRIGHT, 2);
  }
  comment_ = new wxTextCtrl(this, kBrowserComment, wxEmptyString, wxDefaultPosition, wxSize(kPreviewWidth, 90),
                            wxTE_MULTILINE | wxTE_READONLY);
  auto* actions = new wxGridSizer(2, 2, 4, 4);
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    actions_[i] = new wxButton(this, kActions[i].first, displayText(*kActions[i].second));
    actions->Add(actions_[i], 1, wxEXPAND);
  }

  auto* right = new wxBoxSizer(wxVERTICAL);
  right->Add(preview_, 0, wxTOP, 30);
  right->Add(steps, 0, wxEXPAND | wxTOP, 4);
  right->Add(comment_, 1, wxEXPAND | wxTOP, 4);
  right->Add(actions, 0, wxEXPAND | wxTOP, 6);
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(sheet_, 1, wxEXPAND | wxALL, 4);
  row->Add(right, 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(row);
  setIconFromResource(*this);

  Bind(wxEVT_BUTTON, &CDatabaseDialog::onButton, this);
  for (const int id : {kBrowserDelete, kBrowserUndelete, kBrowserPurge}) {
    Bind(wxEVT_UPDATE_UI, &CDatabaseDialog::onUpdateFileButton, this, id);
  }
  Bind(wxEVT_CLOSE_WINDOW, &CDatabaseDialog::onClose, this);
  Bind(wxEVT_TIMER, &CDatabaseDialog::onPendingTimer, this, pendingTimer_.GetId());
}

CDatabaseDialog::~CDatabaseDialog() {
  pendingTimer_.Stop();
  // Needed for a browser destroyed without a close request; after onClose it finds the slot
  // already left and changes nothing.
  leaveSlot();
  // The pages go after this, with the browser's other children; none of them
  // reaches another through the browser any more.
  gamesPage_ = nullptr;
  searchPage_ = nullptr;
  importPage_ = nullptr;
}

void CDatabaseDialog::setLabels() {
  for (std::size_t tab = 0; tab < std::size(kTabs); ++tab) sheet_->SetPageText(tab, displayText(*kTabs[tab]));
  // By the buttons themselves: the pages hold controls of the same numbers.
  for (std::size_t i = 0; i < actions_.size(); ++i) actions_[i]->SetLabel(displayText(*kActions[i].second));
  gamesPage_->setLabels();
  searchPage_->setLabels();
  importPage_->FindWindow(kImportRun)->SetLabel(displayText(txtImport));
  importPage_->Layout();
  growToContents(*this);
  // Put aside by the screen's right or bottom edge, it would grow off it.
  keepGrownWindowWhole(*this);
}

// Both tests matter. The slot may be gone, and between a browser's close and its delayed deletion
// a new browser may have entered the slot; the old one's destructor must not push it out.
void CDatabaseDialog::leaveSlot() {
  if (*slot_ != nullptr && (*slot_)->browser_ == this) (*slot_)->browser_ = nullptr;
}

// With the Import tab in front, Open, Delete and Undelete therefore act on the row selected on the
// Games tab.
CListCtrlEx& CDatabaseDialog::shownList() const {
  if (sheet_->GetCurrentPage() == searchPage_) return searchPage_->list();
  return gamesPage_->list();
}

GameRowRecord* CDatabaseDialog::selectedRecord() const {
  const CListCtrlEx& list = shownList();
  const int row = list.firstSelectedItem();
  return row >= 0 ? rowRecord(list, row) : nullptr;
}

void CDatabaseDialog::previewGame(const GameRowRecord* record) {
  GamePreview shown;
  if (record != nullptr) {
    // Read before the file is asked, from the file the list came from.
    const ChosenGame chosen = chooseGame(*record);
    if (previewListedGame(*record, shown) == ChangeResult::ListReread) {
      // This calls previewGame again through afterFileChanged, but with null, which asks nothing
      // of the file, so the two do not go round for ever. The preview is settled on return, hence
      // no showPreview here.
      afterListReread(&chosen, ListRereadFor::Preview);
      return;
    }
  }
  showPreview(shown);
}

void CDatabaseDialog::showPreview(const GamePreview& shown) {
  preview_->preview() = shown;
  comment_->ChangeValue(gameTextForDisplay(shown.comment));
  preview_->Refresh(false);
}

void CDatabaseDialog::stepPreview(int how) {
  GamePreview& shown = preview_->preview();
  // Each loop runs at least once and repeats only for the outer values: -1 fails how < -1 after
  // one step, while -2 goes on until stepPreviewBack answers false. In the same way 1 takes one
  // step forward and 2 runs to the end; 0 would count as 1.
  if (how < 0) {
    do {
      if (!stepPreviewBack(shown)) break;
    } while (how < -1);
  } else {
    do {
      if (!stepPreviewForward(shown)) break;
    } while (how > 1);
  }
  preview_->Refresh(false);
}

void CDatabaseDialog::openSelectedGame() {
  const GameRowRecord* record = selectedRecord();
  if (record == nullptr) return;
  ChosenGame chosen = chooseGame(*record);
  switch (openDatabaseGame(record->gameNumber)) {
    case OpenResult::AfterStop:
      // Kept for onPendingTimer, which looks the game up again if the list is reread once the
      // search stops. A second open while one waits replaces it and restarts the timer.
      pendingChosen_ = std::move(chosen);
      pendingTimer_.Start(kPendingPollMs);
      break;
    case OpenResult::ListReread: afterListReread(&chosen, ListRereadFor::Open); break;
    case OpenResult::Loaded:
    case OpenResult::Failed: break;
  }
}

void CDatabaseDialog::onPendingTimer(wxTimerEvent&) {
  if (databaseOpenPending()) loadPendingDatabaseGame();
  // Asked again because loadPendingDatabaseGame answers false both while the search still runs and
  // after a failed load; only the flag tells whether to keep polling. An open cancelled elsewhere
  // also ends the timer here, at its next tick.
  if (databaseOpenPending()) return;
  // Timer and stored choice are cleared before the message box below, whose own event loop would
  // otherwise let this handler run again.
  pendingTimer_.Stop();
  const std::optional<ChosenGame> chosen = std::exchange(pendingChosen_, std::nullopt);
  if (takePendingOpenListReread()) afterListReread(chosen ? &*chosen : nullptr, ListRereadFor::Open);
}

void CDatabaseDialog::showDeletedFlag(const GameRowRecord& changed) {
  for (CListCtrlEx* list : {&gamesPage_->list(), &searchPage_->list()}) {
    for (int row = 0; row < list->itemCount(); ++row) {
      GameRowRecord* record = rowRecord(*list, row);
      if (record == nullptr || record->gameNumber != changed.gameNumber) continue;
      record->deleted = changed.deleted;
      list->setItemText(row, kColumnDeleted, changed.deleted ? "Y" : "N");
    }
  }
}

void CDatabaseDialog::markSelectedGame(bool deleted) {
  if (!databaseFileOpen()) return;
  GameRowRecord* record = selectedRecord();
  if (record == nullptr) return;
  // Read before the change, from the file the list came from.
  const ChosenGame chosen = chooseGame(*record);
  switch (setGameDeleted(*record, deleted)) {
    // setGameDeleted has already written the flag into this record; this brings the column text
    // and the other list into line.
    case ChangeResult::Done: showDeletedFlag(*record); break;
    // Another program changed the file: the user chooses again from its list.
    case ChangeResult::ListReread:
      if (deleted) afterListReread(&chosen);
      else afterFileChanged();
      break;
    case ChangeResult::Failed: showDatabaseProblem(this, flagFailureText()); break;
  }
}

void CDatabaseDialog::purgeDatabase() {
  if (!databaseFileOpen()) return;
  const GameRowRecord* record = selectedRecord();
  const std::optional<ChosenGame> chosen = record != nullptr ? std::optional(chooseGame(*record)) : std::nullopt;
  const ChangeResult purged = purgeOpenDatabase();
  if (purged == ChangeResult::ListReread) {
    afterListReread(chosen ? &*chosen : nullptr);
    return;
  }
  afterFileChanged();
  if (purged == ChangeResult::Failed) showDatabaseProblem(this, purgeFailureText());
}

void CDatabaseDialog::afterListReread(const ChosenGame* chosen, ListRereadFor what) {
  afterFileChanged();
  if (chosen != nullptr) {
    // Of equal games, the one nearest the number it had.
    CListCtrlEx& list = gamesPage_->list();
    int found = -1;
    for (int row = 0; row < list.itemCount(); ++row) {
      const GameRowRecord* candidate = rowRecord(list, row);
      if (candidate == nullptr || !isChosenGame(*chosen, *candidate)) continue;
      const auto distance = [&](int r) { return std::abs(rowRecord(list, r)->gameNumber - chosen->row.gameNumber); };
      // The nearest wins, and on a tie the row met first stays. If the game was number 7 and equal
      // games now stand at 4 and 9, number 4 is found first at distance 3 and gives way to 9 at
      // distance 2.
      if (found < 0 || distance(row) < distance(found)) found = row;
    }
    if (found >= 0) {
      // selectedRecord takes the first selected row, so another row left selected above this one
      // would be used instead.
      list.UnselectAll();
      list.selectItem(found);
      showPreview(chosen->preview);
    }
  }
  showDatabaseProblem(this, listRereadText(what));
}

void CDatabaseDialog::afterFileChanged() {
  // The waiting open goes by a game number, which may mean another game in the changed file.
  cancelPendingDatabaseOpen();
  searchPage_->clearResults();
  previewGame(nullptr);
  gamesPage_->showDatabasePath();
  gamesPage_->fillGameList();
}

void CDatabaseDialog::onButton(wxCommandEvent& event) {
  switch (event.GetId()) {
    case kBrowserOpen: openSelectedGame(); break;
    case kBrowserDelete: markSelectedGame(true); break;
    case kBrowserUndelete: markSelectedGame(false); break;
    case kBrowserPurge: purgeDatabase(); break;
    case kBrowserFirst: stepPreview(-2); break;
    case kBrowserBack: stepPreview(-1); break;
    case kBrowserForward: stepPreview(1); break;
    case kBrowserLast: stepPreview(2); break;
    default: event.Skip(); break;
  }
}

void CDatabaseDialog::onUpdateFileButton(wxUpdateUIEvent& event) { event.Enable(databaseFileOpen()); }

void CDatabaseDialog::onClose(wxCloseEvent&) {
  // The next browse command builds a new browser, which reads the stored
  // file name again; the database itself stays open.
  leaveSlot();
  Destroy();
}

void openDatabaseBrowser(DatabaseBrowserSlot& slot, wxWindow* parent) {
  // Read before the constructor runs, which enters the new browser in the slot.
  const bool built = slot.open() == nullptr;
  CDatabaseDialog* browser = built ? new CDatabaseDialog(parent, slot) : slot.open();
  browser->Show();
  browser->Raise();
  // A file that opened damaged says so once, when the browser shows it.
  if (built) showDatabaseProblem(browser, openDatabaseNotice());
}

bool browseDatabaseFile(DatabaseBrowserSlot& slot, wxWindow* parent, const std::filesystem::path& path) {
  if (CDatabaseDialog* browser = slot.open(); browser != nullptr && browser->gamesPage() != nullptr) {
    const bool opened = browser->gamesPage()->chooseDatabaseFile(path);
    openDatabaseBrowser(slot, parent);  // to the front
    return opened;
  }
  // The path is stored only once the file has opened, so a refused file leaves the stored name
  // alone, and before the browser is built, which reads that name.
  if (!openDatabaseFile(path)) return false;
  storeDatabasePath(path);
  openDatabaseBrowser(slot, parent);
  return true;
}

void refreshDatabaseBrowser(const DatabaseBrowserSlot& slot) {
  if (CDatabaseDialog* browser = slot.open(); browser != nullptr && browser->gamesPage() != nullptr) {
    browser->gamesPage()->fillGameList();
  }
}

wxString shownDatabaseText(const std::string& text) {
  const wxString shown = wxString::FromUTF8(text.c_str());
  // FromUTF8 gives an empty string for bytes that are not UTF-8. The bytes 63 61 66 E9 come out
  // empty there and are then read as ISO 8859-1, one character a byte, giving "café".
  return shown.empty() && !text.empty() ? wxString(text.c_str(), wxConvISO8859_1) : shown;
}

void showDatabaseProblem(wxWindow* parent, const std::string& text) {
  if (text.empty()) return;
  messageBox(shownDatabaseText(text), kDatabaseBoxCaption, wxOK | wxICON_EXCLAMATION, parent);
}

}  // namespace zm
