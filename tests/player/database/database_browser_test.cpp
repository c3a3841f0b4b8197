#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>

#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

#include <gtk/gtk.h>
#include "cc_engine/game/engine_commands.h"
#include "cc_engine/position/fixed_tables.h"
#include "cc_engine/position/game_record.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/database/game_database.h"
#include "cc_engine/records/database/gzip_codec.h"
#include "cc_engine/records/game_info/game_header.h"
#include "cc_engine/search/engine_state.h"
#include "platform/settings/profile_store.h"
#include "player/commands/command_table.h"
#include "player/controls/list_ctrl_ex.h"
#include "player/database/database_browser.h"
#include "player/database/database_session.h"
#include "player/database/games_page.h"
#include "player/database/import_page.h"
#include "player/database/preview_board.h"
#include "player/database/search_page.h"
#include "player/program/program_host.h"
#include "player/text/command_ids.h"
#include "player/text/translated_text.h"
#include "tests/player/config_home.h"
#include "tests/player/database/database_fixture.h"
#include "tests/player/database/message_box_expectation.h"
#include "tests/player/dialogs_shown.h"
#include "tests/player/expect_message.h"
#include "tests/player/gui_app.h"
#include "tests/support/child_program.h"
#include "tests/support/game_guard.h"
#include "tests/support/recording_host.h"
#include "tests/support/system_call_table.h"

namespace zm {
namespace {

namespace fs = std::filesystem;

constexpr int kGames = 300;

class DatabaseBrowser : public ::testing::Test {
 protected:
  const cc::test::GameGuard engine;
  test::TemporaryConfigHome home;
  test::TemporaryFolder folder;
  fs::path file = folder.path() / "browser.zvd";
  DatabaseBrowserSlot slot;
  CDatabaseDialog* browser = nullptr;
  // Each test bounds its waits for the file as it needs.
  zm::platform::test::SystemCallsKept calls_;

  void SetUp() override {
    ASSERT_TRUE(test::ensureGuiApp()) << "needs a display: run under xvfb-run";
    cc::setLanguage(kEnglish);
    test::writeTestDatabase(file, kGames);
    storeDatabasePath(file);
    openDatabaseBrowser(slot, nullptr);
    browser = slot.open();
    ASSERT_NE(browser, nullptr);
    test::flushGuiEvents();
  }
  void TearDown() override {
    if (slot.open() != nullptr) slot.open()->Close();
    test::flushGuiEvents();
    test::forgetTestDatabase();
    cc::setLanguage(kEnglish);
  }

  CListCtrlEx& games() const { return browser->gamesPage()->list(); }
  CListCtrlEx& results() const { return browser->searchPage()->list(); }

  static void press(wxWindow* parent, int id) {
    wxWindow* button = nullptr;
    for (wxWindow* child : parent->GetChildren())
      if (child->GetId() == id && dynamic_cast<wxButton*>(child) != nullptr) button = child;
    ASSERT_NE(button, nullptr) << id;
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
  }
  static void clickHeader(CListCtrlEx& list, int c) {
    for (unsigned i = 0; i < list.GetColumnCount(); ++i) {
      if (static_cast<int>(list.GetColumn(i)->GetModelColumn()) != c) continue;
      wxDataViewEvent event(wxEVT_DATAVIEW_COLUMN_HEADER_CLICK, &list, list.GetColumn(i));
      list.GetEventHandler()->ProcessEvent(event);
    }
  }
  static void selectRow(CListCtrlEx& list, int row) {
    list.UnselectAll();
    list.selectItem(row);
    wxDataViewEvent event(wxEVT_DATAVIEW_SELECTION_CHANGED, &list, wxDataViewItem());
    list.GetEventHandler()->ProcessEvent(event);
  }
  static int rowOfGame(const CListCtrlEx& list, int number) {
    for (int row = 0; row < list.itemCount(); ++row)
      if (rowRecord(list, row)->gameNumber == number) return row;
    return -1;
  }
  // Another program reads the list, deletes game `deleted` and purges.
  void otherProgramPurges(int deleted, const std::string& listed) const {
    cc::test::ChildProgram peer(DATABASE_PEER_PATH, {file.string(), "list", "delete", std::to_string(deleted), "purge"});
    EXPECT_EQ(peer.readAll(), (std::vector<std::string>{"listed " + listed, "delete done", "purge done"}));
    EXPECT_EQ(peer.wait(), 0);
  }
  bool buttonEnabled(int id) {
    browser->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    return browser->FindWindow(id)->IsEnabled();
  }
};

// The widest natural width of the labels under `widget`, into `data` (an int).
void widestLabel(GtkWidget* widget, void* data) {
  int& widest = *static_cast<int*>(data);
  if (GTK_IS_LABEL(widget)) {
    int least = 0, natural = 0;
    gtk_widget_get_preferred_width(widget, &least, &natural);
    widest = std::max(widest, natural);
  } else if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(GTK_CONTAINER(widget), &widestLabel, data);
  }
}

// The natural width of a column's heading as the toolkit draws it: the text
// of the label in its header button, whole.
int headingTextWidth(wxDataViewColumn& column) {
  int widest = -1;
  GtkWidget* button = gtk_tree_view_column_get_button(GTK_TREE_VIEW_COLUMN(column.GetGtkHandle()));
  if (button != nullptr) widestLabel(button, &widest);
  return widest;
}

// Each heading of both lists shows whole with room beside it for the sort
// mark, in every language, whether the browser opens in it or the language
// changes while it is open.
TEST_F(DatabaseBrowser, EveryHeadingIsWholeWithRoomForItsSortMark) {
  constexpr int kSortMark = 16;  // the toolkit's arrow
  const auto check = [this](const std::string& when) {
    for (CListCtrlEx* list : {&games(), &results()}) {
      // Laid out as the user sees it: its tab in front.
      wxWindow* page = list->GetParent();
      if (auto* book = dynamic_cast<wxBookCtrlBase*>(page->GetParent())) {
        book->SetSelection(static_cast<std::size_t>(book->FindPage(page)));
        test::flushGuiEvents();
      }
      for (unsigned i = 0; i < list->GetColumnCount(); ++i) {
        wxDataViewColumn& column = *list->GetColumn(i);
        if (column.IsHidden()) continue;
        const int text = headingTextWidth(column);
        ASSERT_GT(text, 0) << when << ": no heading found";
        // The width the toolkit lays the column out at; its allocation
        // follows only at its next layout.
        const int fixed = gtk_tree_view_column_get_fixed_width(GTK_TREE_VIEW_COLUMN(column.GetGtkHandle()));
        EXPECT_GE(fixed > 0 ? fixed : column.GetWidth(), text + kSortMark)
            << when << ": \"" << column.GetTitle().utf8_string() << "\" cut";
      }
    }
  };
  for (std::uint32_t l = 0; l < kLanguageCount; ++l) {
    cc::setLanguage(l);
    browser->setLabels();
    test::flushGuiEvents();
    check("changed to language " + std::to_string(l));
    slot.open()->Close();
    test::flushGuiEvents();
    openDatabaseBrowser(slot, nullptr);
    browser = slot.open();
    ASSERT_NE(browser, nullptr);
    test::flushGuiEvents();
    check("opened in language " + std::to_string(l));
  }
}

TEST_F(DatabaseBrowser, ListsSortsAndSearchesTheGames) {
  ASSERT_EQ(games().itemCount(), kGames);
  EXPECT_EQ(dynamic_cast<wxStaticText*>(browser->gamesPage()->FindWindow(kGamesTotal))->GetLabel(), "300");
  EXPECT_EQ(games().itemText(0, kColumnNumber), "0");
  EXPECT_EQ(games().itemText(299, kColumnNumber), "299");
  EXPECT_EQ(games().itemText(1, kColumnRed), "\xE8\x83\xA1\xE8\x8D\xA3\xE5\x8D\x8E");

  clickHeader(games(), kColumnRound);  // by value: 1, 2, ... 12
  EXPECT_EQ(games().sortColumn(), kColumnRound + 1);
  for (int row = 1; row < kGames; ++row) {
    EXPECT_LE(rowRecord(games(), row - 1)->gameNumber % 12, rowRecord(games(), row)->gameNumber % 12);
  }
  EXPECT_EQ(games().itemText(kGames - 1, kColumnRound), "12");
  clickHeader(games(), kColumnRound);
  EXPECT_EQ(games().itemText(0, kColumnRound), "12");

  CDatabaseSearchPage& search = *browser->searchPage();
  EXPECT_EQ(search.combo(kSearchRed)->GetCount(), 6u);  // " ALL" and five names
  search.combo(kSearchRed)->SetValue("Lu Qin");
  press(&search, kSearchAll);
  ASSERT_EQ(results().itemCount(), kGames / 5);  // games 0, 5, 10, ...
  EXPECT_EQ(results().itemText(0, kColumnNumber), "0");
  EXPECT_EQ(results().itemText(1, kColumnNumber), "10");  // by the text of the number
  EXPECT_EQ(results().itemText(2, kColumnNumber), "100");

  wxCheckBox* draws = search.resultBox(kSearchDraws);
  draws->SetValue(false);
  wxCommandEvent toggled(wxEVT_CHECKBOX, kSearchDraws);
  toggled.SetEventObject(draws);
  draws->GetEventHandler()->ProcessEvent(toggled);
  press(&search, kSearchResults);
  for (int row = 0; row < results().itemCount(); ++row) EXPECT_NE(results().itemText(row, kColumnResult), "D");
  EXPECT_EQ(results().itemCount(), kGames / 5 - 15);  // n % 20 == 15 are the draws among them
  CProfileStore store;
  store.open(kPlayerProgramKey);
  EXPECT_EQ(store.getInt(kSearchSection, "Draw", 1), 0);

  clickHeader(results(), kColumnNumber);  // the number was the sort column: now descending
  EXPECT_EQ(results().itemText(0, kColumnNumber), "290");
  EXPECT_EQ(results().itemText(1, kColumnNumber), "285");
  clickHeader(results(), kColumnNumber);
  EXPECT_EQ(results().itemText(1, kColumnNumber), "5");
}

TEST_F(DatabaseBrowser, PreviewsAndSteps) {
  selectRow(games(), rowOfGame(games(), 13));  // 18 plies
  const GamePreview& shown = browser->previewBoard()->preview();
  EXPECT_EQ(shown.ply, 18);
  EXPECT_EQ(browser->commentBox()->GetValue(), "Game 13");
  press(browser, kBrowserFirst);
  EXPECT_EQ(shown.ply, 0);
  for (cc::PieceIndex p = 1; p < cc::kPieceSlots; ++p) EXPECT_EQ(shown.board[cc::startSquare[p]], p);
  press(browser, kBrowserForward);
  press(browser, kBrowserForward);
  EXPECT_EQ(shown.ply, 2);
  press(browser, kBrowserBack);
  EXPECT_EQ(shown.ply, 1);
  press(browser, kBrowserLast);
  EXPECT_EQ(shown.ply, 18);

  // The red king's picture sits on e0: the board there differs from the
  // same board without pieces.
  const auto render = [this] {
    wxBitmap picture(kPreviewWidth, kPreviewHeight);
    {
      wxMemoryDC dc(picture);
      browser->previewBoard()->render(dc);
    }
    return picture.ConvertToImage();
  };
  const wxImage withPieces = render();
  const GamePreview kept = shown;
  browser->previewBoard()->preview() = GamePreview();
  const wxImage empty = render();
  browser->previewBoard()->preview() = kept;
  const wxPoint king = previewPiecePoint(4, 0);
  bool painted = false;
  for (int d = 3; d < 15; ++d) painted |= withPieces.GetRed(king.x + d, king.y + d) != empty.GetRed(king.x + d, king.y + d);
  EXPECT_TRUE(painted);
}

TEST_F(DatabaseBrowser, DeletesOnTheShownListAndPurges) {
  const std::string before = test::fileBytes(file);
  selectRow(games(), rowOfGame(games(), 7));
  press(browser, kBrowserDelete);
  const std::string after = test::fileBytes(file);
  ASSERT_EQ(before.size(), after.size());
  int changed = 0;
  for (std::size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i];
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(games().itemText(rowOfGame(games(), 7), kColumnDeleted), "Y");

  // On the Search tab the results' selection counts.
  CDatabaseSearchPage& search = *browser->searchPage();
  press(&search, kSearchAll);
  browser->sheet()->SetSelection(1);
  selectRow(results(), rowOfGame(results(), 8));
  press(browser, kBrowserDelete);
  EXPECT_EQ(results().itemText(rowOfGame(results(), 8), kColumnDeleted), "Y");
  EXPECT_EQ(games().itemText(rowOfGame(games(), 8), kColumnDeleted), "Y");
  EXPECT_EQ(games().itemText(rowOfGame(games(), 7), kColumnDeleted), "Y");
  selectRow(results(), rowOfGame(results(), 7));
  press(browser, kBrowserUndelete);
  EXPECT_EQ(games().itemText(rowOfGame(games(), 7), kColumnDeleted), "N");

  press(browser, kBrowserPurge);
  EXPECT_EQ(games().itemCount(), kGames - 1);
  EXPECT_EQ(results().itemCount(), 0);  // the numbers changed under them
  EXPECT_LT(fs::file_size(file), before.size());
  // Every other game is still there, in order, one place lower after 8.
  for (int n = 0; n < kGames - 1; ++n) {
    const GameRowRecord& r = *rowRecord(games(), n);
    const int original = n < 8 ? n : n + 1;
    EXPECT_EQ(r.round, std::to_string(original % 12 + 1));
    EXPECT_EQ(r.plyCount, original % 7 * 3);
  }
}

// Another program deletes game 1 and purges while the browser shows its
// list: Delete on game 6 then writes nothing, the browser says why in the
// user's language and shows the file's new list with the same game selected
// (game 5 now), and the user deletes it from there. Purge after another
// change of the other program is refused the same way.
TEST_F(DatabaseBrowser, ADeleteFromAListAnotherProgramChangedShowsTheNewList) {
  cc::setLanguage(kFrench);
  const std::string reread =
      "La base a \xC3\xA9t\xC3\xA9 modifi\xC3\xA9" "e par un autre programme ; sa liste a \xC3\xA9t\xC3\xA9 relue. "
      "Rien n'a \xC3\xA9t\xC3\xA9 supprim\xC3\xA9.";
  const auto selectedGame = [this] {
    const int row = games().firstSelectedItem();
    return row < 0 ? -1 : rowRecord(games(), row)->gameNumber;
  };
  selectRow(games(), rowOfGame(games(), 6));
  otherProgramPurges(1, "300");
  const std::string afterPeer = test::fileBytes(file);

  wxTEST_DIALOG(press(browser, kBrowserDelete), test::ExpectDatabaseMessage(reread));
  EXPECT_EQ(test::fileBytes(file), afterPeer);
  ASSERT_EQ(games().itemCount(), kGames - 1);
  for (int row = 0; row < games().itemCount(); ++row) EXPECT_EQ(games().itemText(row, kColumnDeleted), "N");
  // Game 6 is game 5 of the file now; its round tells it apart.
  ASSERT_EQ(selectedGame(), 5);
  ASSERT_EQ(rowRecord(games(), rowOfGame(games(), 5))->round, "7");
  EXPECT_EQ(browser->commentBox()->GetValue(), "Game 6");
  press(browser, kBrowserDelete);
  EXPECT_EQ(games().itemText(rowOfGame(games(), 5), kColumnDeleted), "Y");
  const std::string now = test::fileBytes(file);
  ASSERT_EQ(now.size(), afterPeer.size());
  int changed = 0;
  for (std::size_t i = 0; i < now.size(); ++i) changed += now[i] != afterPeer[i];
  EXPECT_EQ(changed, 1);

  press(browser, kBrowserUndelete);
  ASSERT_EQ(games().itemText(rowOfGame(games(), 5), kColumnDeleted), "N");
  otherProgramPurges(0, "299");
  const std::string afterSecond = test::fileBytes(file);
  wxTEST_DIALOG(press(browser, kBrowserPurge), test::ExpectDatabaseMessage(reread));
  EXPECT_EQ(test::fileBytes(file), afterSecond);
  ASSERT_EQ(games().itemCount(), kGames - 2);
  EXPECT_EQ(selectedGame(), 4);
  EXPECT_EQ(browser->commentBox()->GetValue(), "Game 6");
}

// The user chose game 6, and another program deleted game 1 and purged:
// Open loads neither the purged game nor game 6 of the new file, but reads
// the list again, says so and keeps the chosen game selected, and a second
// Open loads it. A game chosen by its row after the next purge is not shown
// either: the list is read again, and the game chosen shown from it. An open
// that waits for the search finds the file changed when its turn comes, and
// loads nothing either.
TEST_F(DatabaseBrowser, AnOpenOrPreviewFromAListAnotherProgramChangedShowsTheNewList) {
  const auto selectedRound = [this] {
    const int row = games().firstSelectedItem();
    return row < 0 ? std::string() : rowRecord(games(), row)->round;
  };
  const std::string changed = "The database was changed by another program; its list has been read again.";
  const std::string notOpened = changed + " No game was opened.";
  selectRow(games(), rowOfGame(games(), 6));
  ASSERT_EQ(selectedRound(), "7");
  otherProgramPurges(1, "300");
  const int movesBefore = cc::gameLength;
  wxTEST_DIALOG(press(browser, kBrowserOpen), test::ExpectDatabaseMessage(notOpened));
  EXPECT_EQ(cc::gameLength, movesBefore);
  ASSERT_EQ(games().itemCount(), kGames - 1);
  EXPECT_EQ(selectedRound(), "7");
  EXPECT_EQ(rowRecord(games(), games().firstSelectedItem())->gameNumber, 5);
  press(browser, kBrowserOpen);
  EXPECT_EQ(cc::database.currentGame, 5);
  EXPECT_STREQ(cc::gameHeader.round, "7");

  otherProgramPurges(0, "299");
  wxTEST_DIALOG(selectRow(games(), rowOfGame(games(), 9)), test::ExpectDatabaseMessage(changed));
  ASSERT_EQ(games().itemCount(), kGames - 2);
  EXPECT_EQ(selectedRound(), "11");
  EXPECT_EQ(rowRecord(games(), games().firstSelectedItem())->gameNumber, 8);
  EXPECT_EQ(browser->commentBox()->GetValue(), "Game 10");

  cc::searchControl.programState = cc::StateComputerMove;
  press(browser, kBrowserOpen);
  ASSERT_TRUE(databaseOpenPending());
  otherProgramPurges(0, "298");
  cc::searchControl.programState = cc::StateIdle;
  wxTEST_DIALOG(
      {
        for (int i = 0; i < 500 && games().itemCount() != kGames - 3; ++i) {
          test::flushGuiEvents();
          wxMilliSleep(10);
        }
      },
      test::ExpectDatabaseMessage(notOpened));
  EXPECT_EQ(games().itemCount(), kGames - 3);
  EXPECT_STREQ(cc::gameHeader.round, "7");
  EXPECT_EQ(selectedRound(), "11");
}

// The program's host, watching what it shows while the engine waits for a
// database another program holds.
class WatchingHost : public ProgramHost {
 public:
  WatchingHost() { cc::installHost(this); }
  ~WatchingHost() override { cc::installHost(nullptr); }
  void waitingForDatabase(bool waiting) override {
    ProgramHost::waitingForDatabase(waiting);
    if (heard.empty() || heard.back() != waiting) heard.push_back(waiting);
    if (waiting) shown = shownTexts();
  }
  // The texts of every window on the screen.
  static std::vector<std::string> shownTexts() {
    std::vector<std::string> texts;
    const std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
      if (!w->IsShown()) return;
      if (auto* text = dynamic_cast<wxStaticTextBase*>(w)) texts.push_back(text->GetLabelText().utf8_string());
      for (wxWindow* child : w->GetChildren()) walk(child);
    };
    for (wxWindow* top : wxTopLevelWindows) walk(top);
    return texts;
  }
  std::vector<bool> heard;
  std::vector<std::string> shown;
};

// While another program holds the file, a window says so in the user's
// language; after the wait's bound the delete is refused with the reason in
// the database's box, the file as it was.
TEST_F(DatabaseBrowser, AWaitForAnotherProgramIsShownAndEndsWithTheReason) {
  cc::test::ChildProgram holder(DATABASE_PEER_PATH, {file.string(), "hold"});
  std::string said;
  ASSERT_TRUE(holder.readLine(said));
  ASSERT_EQ(said, "held");
  const std::string before = test::fileBytes(file);
  zm::platform::test::boundLockWaits(std::chrono::milliseconds(1000));
  cc::setLanguage(kFrench);
  {
    WatchingHost host;
    selectRow(games(), rowOfGame(games(), 7));
    wxTEST_DIALOG(press(browser, kBrowserDelete),
                  test::ExpectDatabaseMessage("La marque de suppression de la partie n'a pas \xC3\xA9t\xC3\xA9 "
                                              "chang\xC3\xA9" "e: un autre programme a gard\xC3\xA9 le fichier "
                                              "verrouill\xC3\xA9 pendant 1 seconde"));
    EXPECT_EQ(host.heard, (std::vector<bool>{true, false}));
    const std::string waiting = "Un autre programme modifie la base. Attente...";
    EXPECT_NE(std::find(host.shown.begin(), host.shown.end(), waiting), host.shown.end());
    const std::vector<std::string> after = WatchingHost::shownTexts();
    EXPECT_EQ(std::find(after.begin(), after.end(), waiting), after.end());
  }
  EXPECT_EQ(test::fileBytes(file), before);
  EXPECT_EQ(games().itemText(rowOfGame(games(), 7), kColumnDeleted), "N");
}

TEST_F(DatabaseBrowser, OpensAGameAtOnceOrAfterTheSearch) {
  selectRow(games(), rowOfGame(games(), 20));
  press(browser, kBrowserOpen);
  EXPECT_EQ(cc::gameLength, 18);
  EXPECT_EQ(cc::database.currentGame, 20);

  cc::searchControl.programState = cc::StateComputerMove;
  selectRow(games(), rowOfGame(games(), 3));
  press(browser, kBrowserOpen);
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopLoadDatabaseGame);
  EXPECT_EQ(cc::gameLength, 18);  // not while the search runs
  cc::searchControl.programState = cc::StateIdle;
  EXPECT_TRUE(loadPendingDatabaseGame());
  EXPECT_EQ(cc::gameLength, 9);
}

// A game opened while the engine searches that cannot be read once its turn
// comes (a record of a newer version, in a file nobody changed) is a failed
// open: the log says why and the game in memory stays, and the browser
// neither says that another program changed the file nor reads the list
// again.
TEST_F(DatabaseBrowser, AnOpenAfterTheSearchThatCannotReadTheGameIsAFailedOpen) {
  const fs::path newer = folder.path() / "newer.zvd";
  test::writeTestDatabase(newer, 5);
  test::makeTestGame(7);
  std::vector<std::uint8_t> encoded = cc::encodeDatabaseGame(cc::captureDatabaseGame(cc::gameHeader));
  encoded[0] = 9;  // the record's version
  const cc::CGzipWriter member(encoded.data(), static_cast<long long>(encoded.size()));
  const std::size_t length = member.size() + cc::kRecordHeadSize;
  std::ofstream(newer, std::ios::binary | std::ios::app)
      << static_cast<char>(length) << static_cast<char>(length >> 8) << '\0'
      << std::string(reinterpret_cast<const char*>(member.data()), member.size());
  ASSERT_TRUE(browser->gamesPage()->chooseDatabaseFile(newer));
  ASSERT_EQ(games().itemCount(), 6);
  test::startDatabaseTestGame();
  test::makeTestGame(20);
  const int movesBefore = cc::gameLength;
  const std::string roundBefore = cc::gameHeader.round;
  const GameRowRecord* listedRow = rowRecord(games(), rowOfGame(games(), 5));

  cc::test::RecordingHost host;
  test::DialogsShown dialogs;
  selectRow(games(), rowOfGame(games(), 5));
  cc::searchControl.programState = cc::StateComputerMove;
  press(browser, kBrowserOpen);
  ASSERT_TRUE(databaseOpenPending());
  EXPECT_EQ(cc::searchControl.stopReason, cc::StopLoadDatabaseGame);
  host.log.clear();  // the preview of the row chosen read it too
  cc::searchControl.programState = cc::StateIdle;
  // The browser looks for the search's end now and then.
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
       databaseOpenPending() && std::chrono::steady_clock::now() < end;) {
    test::flushGuiEvents();
    wxMilliSleep(10);
  }
  ASSERT_FALSE(databaseOpenPending());
  EXPECT_TRUE(dialogs.said.empty()) << dialogs.said.front();
  EXPECT_EQ(host.log, std::vector<std::string>{"Error while loading zvd game : unknown version\r\n"});
  EXPECT_EQ(cc::gameLength, movesBefore);
  EXPECT_EQ(cc::gameHeader.round, roundBefore);
  EXPECT_EQ(rowRecord(games(), rowOfGame(games(), 5)), listedRow) << "the list was read again";
}

TEST_F(DatabaseBrowser, ImportsAFolderAndResetsOnlyWhenAsked) {
  const fs::path games_folder = folder.path() / "new games";
  fs::create_directories(games_folder);
  for (int n = 0; n < 3; ++n) {
    test::makeTestGame(100 + n);
    ASSERT_EQ(cc::writeBinaryGame(games_folder / ("game" + std::to_string(n) + ".zgf"), cc::gameHeader, 7), 0);
  }
  CDatabaseImportPage& import = *browser->importPage();
  import.folderBox()->ChangeValue(games_folder.string());
  ASSERT_TRUE(import.runImport());
  EXPECT_EQ(import.progressText()->GetLabel(), "3/3");
  EXPECT_EQ(games().itemCount(), kGames + 3);
  EXPECT_STREQ(cc::gameHeader.round, "7");  // the game in memory before the import: game 102

  const std::string before = test::fileBytes(file);
  wxTEST_DIALOG(EXPECT_FALSE(browser->gamesPage()->resetDatabase()), test::ExpectQuestion(wxID_NO));
  EXPECT_EQ(test::fileBytes(file), before);
  wxTEST_DIALOG(EXPECT_TRUE(browser->gamesPage()->resetDatabase()), test::ExpectQuestion(wxID_YES));
  EXPECT_EQ(games().itemCount(), 0);
  EXPECT_EQ(fs::file_size(file), cc::kDatabaseHeaderSize);
}

TEST_F(DatabaseBrowser, AFileThatIsNoDatabaseDisablesTheFileButtons) {
  EXPECT_TRUE(buttonEnabled(kBrowserPurge));
  std::ofstream(folder.path() / "other.zvd") << "something else";
  EXPECT_FALSE(browser->gamesPage()->chooseDatabaseFile(folder.path() / "other.zvd"));
  EXPECT_EQ(games().itemCount(), 0);
  for (const int id : {kBrowserDelete, kBrowserUndelete, kBrowserPurge}) EXPECT_FALSE(buttonEnabled(id));
  EXPECT_EQ(test::fileBytes(folder.path() / "other.zvd"), "something else");

  EXPECT_TRUE(browser->gamesPage()->chooseDatabaseFile(folder.path() / "fresh"));
  EXPECT_EQ(cc::database.databasePath, folder.path() / "fresh.zvd");
  EXPECT_TRUE(buttonEnabled(kBrowserPurge));
  EXPECT_EQ(storedDatabasePath(), folder.path() / "fresh.zvd");
}

// A file cut inside a record says so when it is chosen, when it is listed and
// when the browser opens on it; its purge and an import into it are refused
// in a message box, and nothing from the damage on is written.
TEST_F(DatabaseBrowser, ADamagedFileSaysSoAndIsNeverWrittenBehindTheDamage) {
  cc::CDatabase probe;
  probe.setDatabasePath(file);
  probe.scanDatabase();
  const std::uint32_t at = probe.index[100].offset;
  const std::string cut = test::fileBytes(file).substr(0, at + 7);
  const fs::path damaged = folder.path() / "damaged.zvd";
  std::ofstream(damaged, std::ios::binary) << cut;
  const std::string damage = "100 games could be read; the file is damaged after byte " + std::to_string(at);

  wxTEST_DIALOG(EXPECT_TRUE(browser->gamesPage()->chooseDatabaseFile(damaged)), test::ExpectDatabaseMessage(damage));
  EXPECT_EQ(games().itemCount(), 100);
  EXPECT_EQ(browser->gamesPage()->notice().GetLabel().utf8_string(), damage);

  selectRow(games(), rowOfGame(games(), 7));
  press(browser, kBrowserDelete);
  std::string flagged = cut;
  flagged[probe.index[7].offset + 2] |= cc::kDeletedFlag;
  ASSERT_EQ(test::fileBytes(damaged), flagged);
  wxTEST_DIALOG(press(browser, kBrowserPurge), test::ExpectDatabaseMessage("The database was not purged. " + damage));
  EXPECT_EQ(test::fileBytes(damaged), flagged);
  EXPECT_EQ(games().itemCount(), 100);

  const fs::path gamesFolder = folder.path() / "more games";
  fs::create_directories(gamesFolder);
  test::makeTestGame(200);
  ASSERT_EQ(cc::writeBinaryGame(gamesFolder / "game.zgf", cc::gameHeader, 7), 0);
  CDatabaseImportPage& import = *browser->importPage();
  import.folderBox()->ChangeValue(gamesFolder.string());
  wxTEST_DIALOG(EXPECT_TRUE(import.runImport()), test::ExpectDatabaseMessage("The game cannot be stored. " + damage));
  EXPECT_EQ(test::fileBytes(damaged), flagged);

  // The stored file opens damaged in a new browser, which says so at once.
  browser->Close();
  test::flushGuiEvents();
  test::forgetTestDatabase();
  EXPECT_EQ(storedDatabasePath(), damaged);
  wxTEST_DIALOG(openDatabaseBrowser(slot, nullptr), test::ExpectDatabaseMessage(damage));
  browser = slot.open();
  ASSERT_NE(browser, nullptr);
  EXPECT_EQ(games().itemCount(), 100);
}

TEST_F(DatabaseBrowser, TheBrowseCommandHasARowAndClosingForgetsTheBrowser) {
  const MenuCommand* row = findMenuCommand(kCommandBrowseDatabase);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->enabled, nullptr);
  openDatabaseBrowser(slot, nullptr);  // the same browser comes to the front
  EXPECT_EQ(slot.open(), browser);
  const wxWeakRef<CDatabaseGamesPage> gamesPage(browser->gamesPage());
  const wxWeakRef<CDatabaseSearchPage> searchPage(browser->searchPage());
  browser->Close();
  EXPECT_EQ(slot.open(), nullptr);  // from the close request on
  test::flushGuiEvents();
  EXPECT_EQ(slot.open(), nullptr);
  EXPECT_EQ(gamesPage.get(), nullptr);
  EXPECT_EQ(searchPage.get(), nullptr);
}

}  // namespace
}  // namespace zm
