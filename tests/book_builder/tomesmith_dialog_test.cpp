/*
 * Drives the book builder's window from outside: tests store settings and game files, open the
 * dialog, click its buttons and check the outcome, the files and the log. A build runs entirely
 * inside the click on Create book and calls the installed host's pumpMessages as it goes.
 * ScriptedHost counts those calls and runs an action at a chosen one, which is how a Stop click or
 * a close reaches a build under way. The remaining tests cover the log limit and the settings
 * without a window, and one runs this same program again with no display.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

#include "book_builder/book_table.h"
#include "book_builder/build_counters.h"
#include "book_builder/dialog/tomesmith_dialog.h"
#include "book_builder/dialog/tomesmith_host.h"
#include "book_builder/dialog/tomesmith_settings.h"
#include "book_builder/game_collection.h"
#include "cc_engine/records/binary_games/binary_game.h"
#include "cc_engine/records/game_info/game_header.h"
#include "platform/settings/profile_store.h"
#include "tests/book_builder/book_games.h"
#include "tests/player/config_home.h"
#include "tests/player/expect_message.h"
#include "tests/player/gui_app.h"
#include "tests/support/file_bytes.h"
#include "tests/support/game_guard.h"
#include "tests/support/positions.h"
#include "tests/support/small_disk.h"
#include "tests/support/zobrist_tables_guard.h"

namespace bb {
namespace {

namespace fs = std::filesystem;

// The program's host, with a hook that runs at a chosen pump of the build.
class ScriptedHost : public TomesmithHost {
 public:
  // The engine is given a pointer to this object, so the destructor has to take it back or later
  // pumps would go through a dead host.
  ScriptedHost() { cc::installHost(this); }
  ~ScriptedHost() override { cc::installHost(nullptr); }
  void pumpMessages() override {
    ++pumps;
    // The count is raised first, so the first pump is number 1 and an actAt of 0 never fires. The
    // test for equality makes the action run once.
    if (pumps == actAt && action) action();
    // Unthrottled, so that an event posted by the action is seen at once.
    wxTheApp->Yield(true);
  }
  int pumps = 0;
  int actAt = 0;
  std::function<void()> action;
};

class TomesmithDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A failed assertion here skips the test body and the rest of SetUp, but googletest still
    // calls TearDown, which therefore has to cope with a null dialog and an empty before_.
    ASSERT_TRUE(zm::test::ensureGuiApp()) << "needs a display: run under xvfb-run";
    cc::test::ensureZobristTables();
    // The program starts in a folder of its own, apart from the working folder.
    started_ = home_.path() / "started";
    fs::create_directories(started_);
    before_ = fs::current_path();
    fs::current_path(started_);
    work_ = home_.path() / "work";
    fs::create_directories(work_);
    TomesmithSettings s;
    s.workDir = work_.string();
    s.workFile = "MYBOOK";
    s.bookDepth = 40;
    // Must be stored before open(), because the dialog takes its fields from the settings when it
    // opens.
    ASSERT_TRUE(writeSettings(s));
  }
  void TearDown() override {
    // Destroy only marks a top-level window for deletion later, so the events are flushed while
    // the host and the folders still exist.
    if (dialog_) dialog_->Destroy();
    zm::test::flushGuiEvents();
    clearBookTables();
    if (!before_.empty()) fs::current_path(before_);
  }
  void open() {
    dialog_ = new CTomesmithDlg();
    dialog_->Show();
    zm::test::flushGuiEvents();
  }
  template <typename T>
  T* control(int id) {
    // Gives null when the id is unknown or belongs to another kind of control.
    return dynamic_cast<T*>(dialog_->FindWindow(id));
  }
  void click(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog_->FindWindow(id));
    // ProcessEvent runs the handler before it returns, so after a click on Create book the whole
    // build is over and its outcome can be read.
    dialog_->GetEventHandler()->ProcessEvent(event);
  }
  // Games of eight red moves, all different after the first two plies.
  void writeGames(int count) {
    // Each game has six plies, three of them red's. The third ply takes one of these eight moves,
    // and from the ninth game on the fifth ply changes too: games 0 and 8 share h0g2 but part at
    // e3e4 and a3a4. That gives 16 different games; a larger count would repeat them.
    const char* thirds[] = {"h0g2", "b0c2", "i0i1", "a0a1", "c3c4", "g3g4", "b2b6", "h2h6"};
    fs::create_directories(work_ / "Red/Tournament");
    for (int g = 0; g < count; ++g) {
      test::loadGame({"h2e2", "h9g7", thirds[g % 8], "i9h9", g < 8 ? "e3e4" : "a3a4", "b9c7"});
      const fs::path path = work_ / "Red/Tournament" / ("game" + std::to_string(g) + ".egf");
      // Saves the current game, the one loadGame has just set up. A failed assertion leaves only
      // this helper, and the calling test goes on.
      ASSERT_EQ(cc::writeBinaryGame(path, cc::defaultGameHeader, 7), 0);
    }
  }
  std::string logText() { return control<wxTextCtrl>(kLogEdit)->GetValue().utf8_string(); }

  // A build sets the engine up for its score check and draws new keys.
  const cc::test::GameGuard engine_;
  const cc::test::ZobristTablesGuard keys_;
  zm::test::TemporaryConfigHome home_;
  fs::path before_;
  fs::path started_;
  fs::path work_;
  // wxWidgets owns the window: it goes through Destroy, never through delete.
  CTomesmithDlg* dialog_ = nullptr;
  ScriptedHost host_;
};

TEST_F(TomesmithDialogTest, OpensWithTheStoredSettingsAndMakesTheCategoryFolders) {
  open();
  EXPECT_EQ(dialog_->GetTitle(), kTomesmithTitle);
  EXPECT_EQ(control<wxTextCtrl>(kWorkDirEdit)->GetValue().utf8_string(), work_.string());
  EXPECT_EQ(control<wxTextCtrl>(kWorkFileEdit)->GetValue(), "MYBOOK");
  EXPECT_EQ(control<wxTextCtrl>(kDepthEdit)->GetValue(), "40");
  // Made in the folder the program started in, not in the working folder,
  // each side's folder once, in the spelling the build walks.
  for (const char* folder : {"Red/Tournament", "Red/Perfect", "Red/VeryGood", "Red/Good", "Black/Tournament",
                             "Black/Perfect", "Black/VeryGood", "Black/Good"})
    EXPECT_TRUE(fs::is_directory(started_ / folder)) << folder;
  std::vector<std::string> top;
  for (const fs::directory_entry& e : fs::directory_iterator(started_)) top.push_back(e.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before they are compared.
  std::sort(top.begin(), top.end());
  EXPECT_EQ(top, (std::vector<std::string>{"Black", "Red"}));
  EXPECT_TRUE(fs::is_empty(work_));
  EXPECT_TRUE(control<wxButton>(kCreateBookButton)->IsEnabled());
  EXPECT_TRUE(control<wxButton>(kStopButton)->IsEnabled());  // always clickable
  EXPECT_TRUE(control<wxCheckBox>(kCheckScoreBox)->IsEnabled());
}

TEST(TomesmithLog, KeepsWhatFitsUnderItsLimit) {
  struct Case {
    std::size_t held;
    const char* text;
    const char* kept;
  };
  // The limit is 10. With 7 held, three characters just fit; with 8 only two do. With 12 held the
  // room must count as none, as an unsigned 10 - 12 would wrap round to a huge number.
  const Case cases[] = {{0, "abc", "abc"}, {7, "abc", "abc"}, {8, "abc", "ab"}, {10, "abc", ""}, {12, "abc", ""}};
  for (const Case& c : cases) EXPECT_EQ(fittedLogText(c.held, c.text, 10), c.kept) << c.held;
}

TEST_F(TomesmithDialogTest, TheLogStopsGrowingAtAMillionCharacters) {
  open();
  const std::string nearlyFull(kLogCharacterLimit - 10, 'x');
  dialog_->appendLog(nearlyFull);
  dialog_->appendLog("abcdefghijklmnop");
  dialog_->appendLog("more");
  const std::string log = logText();
  EXPECT_EQ(log.size(), kLogCharacterLimit);
  // Ten characters of room were left. The line break between the two texts takes one and the first
  // nine letters take the rest, so "more" adds nothing.
  EXPECT_EQ(log.substr(log.size() - 10), "\nabcdefghi");
}

TEST_F(TomesmithDialogTest, BuildsToTheEndWithAllButCreateBookUsableMeanwhile) {
  writeGames(6);
  open();
  std::vector<int> enabledDuringBuild, disabledDuringBuild;
  host_.actAt = 2;
  // Runs from inside the build, so it sees the controls as a user would find them at that moment.
  // The checks wait until click returns.
  host_.action = [&] {
    for (int id : {kCreateBookButton, kStopButton, kChooseFolderButton, kAboutButton, kWorkDirEdit, kWorkFileEdit,
                   kDepthEdit, kCheckScoreBox, kLogEdit})
      (dialog_->FindWindow(id)->IsEnabled() ? enabledDuringBuild : disabledDuringBuild).push_back(id);
  };
  click(kCreateBookButton);
  EXPECT_EQ(dialog_->lastOutcome(), BuildOutcome::Written);
  EXPECT_EQ(disabledDuringBuild, std::vector<int>{kCreateBookButton});
  // Nine controls are asked, and only Create book is disabled.
  EXPECT_EQ(enabledDuringBuild.size(), 8u);
  EXPECT_TRUE(fs::is_regular_file(work_ / "MYBOOK"));
  EXPECT_EQ(control<wxStaticText>(kFilesCounter)->GetLabel(), "6/6");
  const std::string log = logText();
  EXPECT_NE(log.find("Book depth = 40"), std::string::npos);
  EXPECT_NE(log.find("Nb files processed : 6/6(100)"), std::string::npos);
  EXPECT_EQ(log.find("stopped"), std::string::npos);
  EXPECT_TRUE(control<wxButton>(kCreateBookButton)->IsEnabled());
  EXPECT_TRUE(control<wxButton>(kStopButton)->IsEnabled());  // always clickable
}

TEST_F(TomesmithDialogTest, StopHalfWayWritesAPartialBookAndSaysSo) {
  writeGames(8);
  open();
  // Red offers three moves a game: the Stop click arrives in the third game.
  host_.actAt = 8;
  // With one pump for each red move, pumps 1 to 3 belong to the first game, 4 to 6 to the second
  // and 7 to 9 to the third, so pump 8 falls in the middle of the third.
  host_.action = [&] {
    wxCommandEvent stop(wxEVT_BUTTON, kStopButton);
    stop.SetEventObject(dialog_->FindWindow(kStopButton));
    // Posting only queues the click; the Yield that follows the action in the same pump delivers
    // it to the dialog.
    wxPostEvent(dialog_, stop);
  };
  click(kCreateBookButton);
  EXPECT_EQ(dialog_->lastOutcome(), BuildOutcome::Stopped);
  // The game in which Stop arrived is counted as done as well.
  EXPECT_EQ(nbFilesDone, 3);
  EXPECT_TRUE(fs::is_regular_file(work_ / "MYBOOK"));
  const std::string log = logText();
  EXPECT_NE(log.find("stopped"), std::string::npos);
  EXPECT_NE(log.find("SUM UP"), std::string::npos);
}

TEST_F(TomesmithDialogTest, ClosingDuringABuildStopsWritesTheBookAndSettingsThenCloses) {
  writeGames(8);
  open();
  host_.actAt = 4;
  host_.action = [&] {
    // The field changes while the build is running, so a stored depth of 12 shows that closing
    // saves what the fields hold then, and not the 40 from SetUp. ChangeValue sends no text event.
    control<wxTextCtrl>(kDepthEdit)->ChangeValue("12");  // as typed before the build
    wxCloseEvent close(wxEVT_CLOSE_WINDOW, dialog_->GetId());
    close.SetEventObject(dialog_);
    // A close event that may be vetoed lets the handler keep the window open until the build has
    // ended.
    close.SetCanVeto(true);
    wxPostEvent(dialog_, close);
  };
  click(kCreateBookButton);
  EXPECT_TRUE(dialog_->isClosed());
  EXPECT_EQ(dialog_->lastOutcome(), BuildOutcome::Stopped);
  EXPECT_TRUE(fs::is_regular_file(work_ / "MYBOOK"));
  // "elsewhere" would come back as the folder if none had been stored, so the next check cannot
  // pass by default.
  const TomesmithSettings stored = readSettings("elsewhere", false);
  EXPECT_EQ(stored.workDir, work_.string());
  EXPECT_EQ(stored.workFile, "MYBOOK");
  EXPECT_EQ(stored.bookDepth, 12);
}

// A book that cannot be written on a full disk: the old one stays, and a
// message box says where and why.
TEST_F(TomesmithDialogTest, AFullDiskKeepsTheOldBookAndSaysWhy) {
  cc::test::SmallDisk disk(256 * 1024);
  ZM_NEED_SMALL_DISK(disk);
  // The folders have to exist before the disk is filled, as there is no room to make them
  // afterwards.
  createCategoryFolders(disk.folder().string());
  const fs::path book = disk.folder() / "MYBOOK";
  std::ofstream(book, std::ios::binary) << "old book";
  disk.fill();
  open();
  control<wxTextCtrl>(kWorkDirEdit)->ChangeValue(disk.folder().string());
  wxString message;
  // The dialogs are expected in this order: the question whether to overwrite the old book,
  // answered with yes, then the message about the failure, whose text is kept for the checks
  // below.
  wxTEST_DIALOG(click(kCreateBookButton), zm::test::ExpectQuestion(wxID_YES), zm::test::ExpectMessage(&message));
  EXPECT_EQ(dialog_->lastOutcome(), BuildOutcome::Failed);
  EXPECT_EQ(cc::test::fileBytes(book), "old book");
  EXPECT_TRUE(message.Contains(book.string())) << message;
  EXPECT_TRUE(message.Contains("No space left on device")) << message;
}

TEST_F(TomesmithDialogTest, AnsweringNoToTheOverwriteKeepsTheOldBookAndLog) {
  writeGames(1);
  std::ofstream(work_ / "MYBOOK", std::ios::binary) << "old";
  open();
  // Text from before the click, to show that a declined build does not clear the log.
  control<wxTextCtrl>(kLogEdit)->ChangeValue("earlier log\n");
  wxTEST_DIALOG(click(kCreateBookButton), zm::test::ExpectQuestion(wxID_NO));
  EXPECT_EQ(dialog_->lastOutcome(), BuildOutcome::Declined);
  EXPECT_EQ(logText(), "earlier log\n");
  std::ifstream in(work_ / "MYBOOK", std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "old");
}

// Tomesmith's settings on a full disk: the file stays, the program is told.
TEST(TomesmithSettings, AFullDiskKeepsTheFileAndSaysWhy) {
  zm::test::TemporaryConfigHome home;
  cc::test::SmallDisk disk(256 * 1024);
  ZM_NEED_SMALL_DISK(disk);
  // The settings folder becomes a link into the small disk, so that writing the settings meets its
  // limit.
  fs::create_directory_symlink(disk.folder(), home.path() / "Zorvan");
  std::vector<std::string> told;
  zm::setSettingsFailureReporter([&told](const std::string& message) { told.push_back(message); });
  ASSERT_TRUE(writeSettings({"/my/games", "MYBOOK", 30}));
  const fs::path file = zm::settingsFilePath(kTomesmithProgramKey);
  const std::string before = cc::test::fileBytes(file);
  disk.fill();
  // Other values than the first time, so that unchanged bytes prove the refused write left no
  // trace.
  EXPECT_FALSE(writeSettings({"/other/games", "OTHER", 12}));
  EXPECT_EQ(cc::test::fileBytes(file), before);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("No space left on device"), std::string::npos) << told[0];
  disk.makeRoom();
  EXPECT_EQ(readSettings("/start", false).workFile, "MYBOOK");
  // The reporter holds a reference to the local list and must be gone before the list is.
  zm::setSettingsFailureReporter(nullptr);
  // Removes the link itself and not the folder it points to.
  fs::remove(home.path() / "Zorvan");
}

// Settings and the depth field, without a window.
TEST(TomesmithSettings, DefaultsResetAndDepthText) {
  zm::test::TemporaryConfigHome home;
  TomesmithSettings s = readSettings("/start/folder", false);
  EXPECT_EQ(s.workDir, "/start/folder");
  EXPECT_EQ(s.workFile, "USERZVBOOK");
  EXPECT_EQ(s.bookDepth, 100);

  ASSERT_TRUE(writeSettings({"/my/games", "MYBOOK", 30}));
  s = readSettings("/start/folder", false);
  EXPECT_EQ(s.workDir, "/my/games");
  EXPECT_EQ(s.workFile, "MYBOOK");
  EXPECT_EQ(s.bookDepth, 30);
  // Shift held at start: folder and name start again, the depth stays.
  s = readSettings("/start/folder", true);
  EXPECT_EQ(s.workDir, "/start/folder");
  EXPECT_EQ(s.workFile, "USERZVBOOK");
  EXPECT_EQ(s.bookDepth, 30);

  struct Case {
    const char* text;
    std::int32_t depth;
  } cases[] = {{"25", 25}, {"  7", 7}, {"12abc", 12}, {"abc", 0}, {"", 0},
               {"-5", 0},  {"+9", 9},  {"99999999999999999999", 1230}};
  // Leading blanks and a plus sign are accepted and reading stops at the first character that is
  // no digit, so "12abc" gives 12. Text without a number and negative values give 0, and a number
  // too large ends at 1230.
  for (const Case& c : cases) EXPECT_EQ(parseDepth(c.text), c.depth) << c.text;
}

// Run outside a display, a window test fails at once, saying why, and the
// program neither crashes in the tear-down nor counts the test as skipped.
TEST(TomesmithWindowTests, WithoutADisplayFailWithTheReason) {
  // The child runs the one test whatever shard of a sharded run this is.
  const std::string command =
      "env -u DISPLAY -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX /proc/" + std::to_string(::getpid()) +
      "/exe --gtest_filter=TomesmithDialogTest.OpensWithTheStoredSettingsAndMakesTheCategoryFolders 2>&1";
  // The path names this process by its number because /proc/self would mean whichever process of
  // the command looks it up. The output is read to its end before pclose, so the child cannot
  // block on a full pipe.
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = ::pclose(pipe);
  ASSERT_TRUE(WIFEXITED(status)) << output;  // no crash
  // Googletest exits with 1 when a test fails and with 0 when it is skipped. A crash reported
  // through the shell would show as a higher number.
  EXPECT_EQ(WEXITSTATUS(status), 1) << output;
  EXPECT_NE(output.find("TomesmithDialogTest.OpensWithTheStoredSettingsAndMakesTheCategoryFolders failed: "
                        "no display for the window tests (DISPLAY is not set); run them under xvfb-run"),
            std::string::npos)
      << output;
  EXPECT_EQ(output.find("SKIPPED"), std::string::npos) << output;
}

}  // namespace
}  // namespace bb
